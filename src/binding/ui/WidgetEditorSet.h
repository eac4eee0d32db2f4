#pragma once
// The editor set over a window's widgets, found by objectName with letter case ignored:
//   QLineEdit                   a one-line edit; with a visible action (a picker's side
//                               button) or the property "sideButton" it is an edit with a
//                               side button
//   QPlainTextEdit, QTextEdit   a memo (its lines read and written with CR LF between them)
//   QCheckBox                   a check editor
//   RowListView                 a row list
// A plain edit's label is the QLabel whose buddy it is. Controls created after the set was
// built take part after reindex(); a control that is destroyed simply drops out.
//
// Typical use, once per user action:
//     orv::binding::WidgetEditorSet editors(mainWindow);
//     orv::binding::loadRecordIntoEditors(query, editors, "ct");
#include "binding/EditorSet.h"
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace orv::binding {

class RowListView;

class WidgetEditorSet : public EditorSet {
public:
    explicit WidgetEditorSet(QWidget* root);

    // Walks the widget tree again.
    void reindex();
    // Walks it again only when widgets were added or removed since the last walk (their
    // number changed): a set kept for a window's lifetime stays current at little cost.
    void refresh();
    // The widget of an editor or list name (case ignored), or nullptr.
    QWidget* widget(const QString& name) const;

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
    QWidget* editor(const QString& name) const;

    QPointer<QWidget> m_root;
    QHash<QString, QPointer<QWidget>> m_editors;     // by lower-case name
    QStringList m_names;
    QList<QPointer<QWidget>> m_nameWidgets;         // the widget of each of m_names
    QHash<QString, QPointer<RowListView>> m_lists;
    QStringList m_listNames;
    QHash<const QWidget*, QPointer<QLabel>> m_labels;
    qsizetype m_widgetCount = -1;
};

} // namespace orv::binding
