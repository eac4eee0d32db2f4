#pragma once
// Keeps an editor's widgets and its RecordModel in step, both ways: what the user types, and
// what code gives a widget (setText, setChecked), reaches the model; what the model is given
// reaches the widget. One binding serves a widget tree for as long as the tree lives; it is a
// child of the tree's root, so every WidgetEditorSet built on that root, or on a widget below
// it, finds the same model with the same loaded values.
//
// The widgets bound (found by objectName, letter case ignored; the first of a name counts):
//   QLineEdit                   a one-line edit; with a visible action (a picker's side
//                               button) or the property "sideButton" it is an edit with a
//                               side button
//   QPlainTextEdit, QTextEdit   a memo (its lines read and written with CR LF between them)
//   QCheckBox                   a check editor
//   RowListView                 a row list
// A plain edit's label is the QLabel whose buddy it is (shown and set on the label itself). A
// widget that is destroyed leaves the model.
#include "binding/RecordModel.h"
#include <QHash>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace orv::binding {

class RowListView;

class RecordBinding : public QObject {
    Q_OBJECT
public:
    // The binding of the tree `root` belongs to: the one of root or of a widget above it, or
    // a new one on root (which takes over the bindings made below root before, loaded values
    // and all). The widgets under root are bound.
    // `walked`, when given, receives the number of widgets under root.
    static RecordBinding* of(QWidget* root, qsizetype* walked = nullptr);

    RecordModel& model() { return m_model; }
    const RecordModel& model() const { return m_model; }
    QWidget* root() const;

    // Binds the widgets under `root` that are not bound yet; the number of widgets under root.
    qsizetype bindTree(QWidget* root);
    // The widget of an editor / a row list (case ignored), or nullptr.
    QWidget* editor(const QString& name) const;
    RowListView* listView(const QString& name) const;
    // The label whose buddy the widget is, or nullptr.
    QLabel* labelOf(const QWidget* editor) const;

    static EditorKind kindOf(const QWidget* w);
    static QString memoText(const QWidget* memo);
    static void setMemoText(QWidget* memo, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RecordBinding(QWidget* root);
    void bindEditor(QWidget* w, const QString& name, EditorKind kind);
    void bindList(RowListView* view, const QString& name);
    void forget(QObject* w);
    void show(const QString& name);

    RecordModel m_model;
    QHash<QString, QPointer<QWidget>> m_editors;      // by lower-case name
    QHash<const QObject*, QString> m_nameOf;          // bound widget -> its name
    QHash<QString, QPointer<RowListView>> m_lists;    // by lower-case name
    QHash<const QWidget*, QPointer<QLabel>> m_labels; // editor -> its label
};

} // namespace orv::binding
