#pragma once
// The editor set of a window's widgets: the record model of the tree (binding/RecordModel.h),
// kept in step with the widgets by their RecordBinding (binding/ui/RecordBinding.h, which says
// which widgets take part). Every set built on the same root, or on a widget under it, reads
// and writes the same model, loaded values included; a set built on a widget under the root
// sees only the editors below that widget. Controls created after the set was built take
// part after reindex(); a control that is destroyed simply drops out.
//
// Typical use, once per user action:
//     orv::binding::WidgetEditorSet editors(mainWindow);
//     orv::binding::loadRecordIntoEditors(query, editors, "ct");
#include "binding/EditorSet.h"
#include "binding/RecordModel.h"
#include <QPointer>
#include <QWidget>

namespace orv::binding {

class RecordBinding;
class RowListView;

class WidgetEditorSet : public EditorSet {
public:
    explicit WidgetEditorSet(QWidget* root);

    // Binds the widgets of the tree again (the ones added since).
    void reindex();
    // Binds again only when widgets were added or removed since the last walk (their
    // number changed): a set kept for a window's lifetime stays current at little cost.
    void refresh();
    // The widget of an editor or list name (case ignored), or nullptr.
    QWidget* widget(const QString& name) const;
    // The record the widgets show.
    RecordModel& model() const;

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
    // The editor holds no stored value any more (a record that is not in the database): its
    // text is written as typed.
    void forgetLoaded(const QString& name);
    QStringList listNames() const override;
    RowList* list(const QString& name) override;

    // A memo's text with CR LF between its lines / set from such a text.
    static QString memoText(const QWidget* memo);
    static void setMemoText(QWidget* memo, const QString& text);
    static EditorKind kindOf(const QWidget* w);

private:
    RecordBinding& binding() const;
    // The editor's widget when it lies under this set's root.
    QWidget* editor(const QString& name) const;
    bool within(const QWidget* w) const;

    QPointer<QWidget> m_root;
    mutable QPointer<RecordBinding> m_binding;
    qsizetype m_widgetCount = -1;
};

} // namespace orv::binding
