#pragma once
// The record an editor holds, without widgets: for every editor name its kind, its value as
// loaded (exact: NULL, raw line breaks, a check over 2) and as edited now, its label, and the
// row lists of the row-list pages. Loading fills it; the scripts, the edit mark, the
// stored-changes check, Show changes and undo read it through EditorSet.
//
// A window shows and edits it through binding/ui/RecordBinding.h: what the model is given
// (setText, setChecked, setLabel) is announced to its observer, which shows it; what the
// user types comes back through storeText/storeChecked, which announce nothing. Tests and
// tools use it on its own:
//     RecordModel r;
//     r.addText("edctEntry");
//     loadRecordIntoEditors(query, r, "ct");
#include "binding/EditorSet.h"
#include <QHash>
#include <functional>
#include <memory>

namespace orv::binding {

class RecordModel : public EditorSet {
public:
    // Adds an editor (a text editor of any text kind, a check editor), or gives an existing
    // one of that name the new kind and value.
    void addText(const QString& name, const QString& text = QString(), EditorKind kind = EditorKind::Line,
                 const QString& label = QString());
    void addCheck(const QString& name, bool checked = false);
    void setKind(const QString& name, EditorKind kind);
    void remove(const QString& name);
    bool contains(const QString& name) const { return find(name) != nullptr; }

    // A row list the model owns, or one owned by its view (kept until removeList).
    RowList& addList(const QString& name, int columnCount);
    void attachList(const QString& name, RowList* rows);
    void removeList(const QString& name);

    // What a view of the editor now shows, stored without a notice back to the view.
    void storeText(const QString& name, const QString& text);
    void storeChecked(const QString& name, bool on);
    // Called with the editor's name whenever the model is given a value or a label.
    void setObserver(std::function<void(const QString& name)> observer) { m_observer = std::move(observer); }

    void forgetLoaded(const QString& name);

    QStringList names() const override;
    EditorKind kind(const QString& name) const override;
    QString text(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;
    bool isChecked(const QString& name) const override;
    void setChecked(const QString& name, bool on) override;
    QString label(const QString& name) const override;
    void setLabel(const QString& name, const QString& caption) override;
    std::optional<LoadedValue> loaded(const QString& name) const override;
    void setLoaded(const QString& name, const LoadedValue& value) override;
    QStringList listNames() const override;
    RowList* list(const QString& name) override;

private:
    struct Entry {
        QString name;
        EditorKind kind = EditorKind::Line;
        QString text;
        bool checked = false;
        QString label;
        std::optional<LoadedValue> loaded;
    };
    struct ListEntry {
        QString name;
        std::shared_ptr<RowList> owned;
        RowList* rows = nullptr;
    };
    Entry& add(const QString& name, EditorKind kind);
    Entry* find(const QString& name);
    const Entry* find(const QString& name) const;
    Entry& require(const QString& name);
    void announce(const QString& name) const;

    QHash<QString, Entry> m_entries;   // by lower-case name
    QStringList m_order;               // names in the order they were added
    QHash<QString, ListEntry> m_lists; // by lower-case name
    QStringList m_listOrder;
    std::function<void(const QString&)> m_observer;
};

// The name tests and tools knew the model by.
using MapEditorSet = RecordModel;

} // namespace orv::binding
