/*
 * Binds the named widgets of a tree to one RecordModel, both ways. of() walks up from a widget to
 * an existing binding, which is a direct child of root or of an ancestor, or else makes one on
 * root and absorbs, then deletes, the bindings found below root. bindTree() records editors, row
 * lists and label buddies in hashes keyed by lower-case name. Widget signals store values into the
 * model, and the model's observer calls show() to push values back into the widgets. forget()
 * takes a destroyed widget out of the hashes and the model.
 */
#include "binding/ui/RecordBinding.h"
#include "binding/ui/RowListView.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace orv::binding {

namespace {

// A line edit whose parent is a combo box or spin box belongs to that control, so it is not bound
// as an editor of its own.
bool partOfAnotherControl(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p);
}

RecordBinding* bindingOn(QWidget* w)
{
    // Only a direct child counts, so a binding made on a widget below w is not taken for w's own.
    return w->findChild<RecordBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

EditorKind RecordBinding::kindOf(const QWidget* w)
{
    if (!w)
        return EditorKind::None;
    if (qobject_cast<const QCheckBox*>(w))
        return EditorKind::Check;
    if (auto* le = qobject_cast<const QLineEdit*>(w)) {
        if (le->property("sideButton").toBool())
            return EditorKind::ButtonLine;
        for (const QAction* a : le->actions())
            if (a->isVisible())
                return EditorKind::ButtonLine;
        return EditorKind::Line;
    }
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return EditorKind::Memo;
    return EditorKind::None;
}

QString RecordBinding::memoText(const QWidget* memo)
{
    const QTextDocument* doc = nullptr;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(memo))
        doc = p->document();
    else if (auto* t = qobject_cast<const QTextEdit*>(memo))
        doc = t->document();
    if (!doc)
        return QString();
    // The raw text keeps every character as typed (toPlainText would turn a non-breaking
    // space into a blank); only the paragraph breaks become CR LF.
    QString raw = doc->toRawText();
    // Example: a document with the paragraphs "a" and "b" gives the raw text "a", U+2029, "b",
    // which is returned as "a\r\nb".
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return raw;
}

void RecordBinding::setMemoText(QWidget* memo, const QString& text)
{
    QString plain = text;
    // Only CR LF pairs become LF, so setPlainText makes one paragraph per line of text read by
    // memoText.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (auto* p = qobject_cast<QPlainTextEdit*>(memo))
        p->setPlainText(plain);
    else if (auto* t = qobject_cast<QTextEdit*>(memo))
        t->setPlainText(plain);
}

RecordBinding* RecordBinding::of(QWidget* root, qsizetype* walked)
{
    // The nearest binding on root or above it is reused, and bindTree(root) adds the widgets under
    // root that it does not hold yet.
    for (QWidget* w = root; w; w = w->parentWidget()) {
        if (RecordBinding* b = bindingOn(w)) {
            const qsizetype n = b->bindTree(root);
            if (walked)
                *walked = n;
            return b;
        }
    }
    // Bindings made on widgets below root before: root's binding takes their place, and
    // the loaded values they held.
    QHash<QString, LoadedValue> loaded;
    // findChildren searches recursively, so every binding anywhere under root is merged. Values
    // are keyed by lower-case name, so when two bindings hold the same name, the one found later
    // wins.
    for (RecordBinding* below : root->findChildren<RecordBinding*>()) {
        for (const QString& name : below->m_model.names())
            if (const std::optional<LoadedValue> v = below->m_model.loaded(name))
                loaded.insert(name.toLower(), *v);
        delete below;
    }
    auto* b = new RecordBinding(root);
    const qsizetype n = b->bindTree(root);
    if (walked)
        *walked = n;
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        if (b->m_model.contains(it.key()))
            b->m_model.setLoaded(it.key(), it.value());
    return b;
}

RecordBinding::RecordBinding(QWidget* root) : QObject(root)
{
    // A change the model reports for a name is written back to that name's widget by show().
    m_model.setObserver([this](const QString& name) { show(name); });
}

QWidget* RecordBinding::root() const
{
    return qobject_cast<QWidget*>(parent());
}

qsizetype RecordBinding::bindTree(QWidget* root)
{
    // The count is taken before root is prepended, so root is bound too but not counted.
    QList<QWidget*> all = root->findChildren<QWidget*>();
    const qsizetype count = all.size();
    all.prepend(root);
    for (QWidget* w : all) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Labels are recorded before the name checks, so an unnamed label still names its
            // buddy; a label is never bound as an editor.
            if (label->buddy())
                m_labels.insert(label->buddy(), label);
            continue;
        }
        // Widgets bound already are skipped, so bindTree can run again after new widgets appear.
        if (m_nameOf.contains(w))
            continue;
        const QString name = w->objectName();
        // Unnamed widgets are skipped, as are Qt's internal ones, whose names begin with "qt_".
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* view = qobject_cast<RowListView*>(w)) {
            if (!m_lists.value(name.toLower()))
                bindList(view, name);
            continue;
        }
        const EditorKind kind = kindOf(w);
        // The first widget of a name keeps it while it lives. Once that widget is destroyed, its
        // QPointer reads null, and a new widget of the same name can be bound.
        if (kind == EditorKind::None || partOfAnotherControl(w) || m_editors.value(name.toLower()))
            continue;
        bindEditor(w, name, kind);
    }
    return count;
}

void RecordBinding::bindEditor(QWidget* w, const QString& name, EditorKind kind)
{
    m_editors.insert(name.toLower(), w);
    m_nameOf.insert(w, name);
    if (kind == EditorKind::Check) {
        auto* cb = static_cast<QCheckBox*>(w);
        m_model.addCheck(name, cb->isChecked());
        // toggled is emitted for setChecked from code as well, so changes made by code reach the
        // model too.
        connect(cb, &QCheckBox::toggled, this, [this, name](bool on) { m_model.storeChecked(name, on); });
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        m_model.addText(name, le->text(), kind);
        connect(le, &QLineEdit::textChanged, this, [this, name](const QString& t) { m_model.storeText(name, t); });
        // Whether the edit has a side button follows its actions and its "sideButton" property.
        le->installEventFilter(this);
    } else {
        m_model.addText(name, memoText(w), kind);
        // A memo being destroyed may still announce its document's end: it is left alone then.
        auto store = [this, name, w] {
            if (m_nameOf.contains(w))
                m_model.storeText(name, memoText(w));
        };
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            connect(p, &QPlainTextEdit::textChanged, this, store);
        else
            connect(static_cast<QTextEdit*>(w), &QTextEdit::textChanged, this, store);
    }
    // destroyed is emitted from QObject's destructor, so forget() gets only the QObject and uses
    // it as a key or an address.
    connect(w, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
}

void RecordBinding::bindList(RowListView* view, const QString& name)
{
    m_lists.insert(name.toLower(), view);
    m_nameOf.insert(view, name);
    m_model.attachList(name, &view->rows());
    connect(view, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
}

void RecordBinding::forget(QObject* w)
{
    // take() looks up and removes in one step; a widget that is not bound, or was forgotten
    // already, has no name and is ignored.
    const QString name = m_nameOf.take(w);
    if (name.isEmpty())
        return;
    m_labels.remove(static_cast<const QWidget*>(w));
    const QString key = name.toLower();
    // The widget may still be in its destructor: it is compared by address.
    auto e = m_editors.constFind(key);
    // The entry is removed only when it still points at this widget or its pointer is null, so a
    // newer widget bound under the same name keeps its entry and model value.
    if (e != m_editors.cend() && (!e.value() || static_cast<QObject*>(e.value().data()) == w)) {
        m_editors.remove(key);
        m_model.remove(name);
    }
    auto l = m_lists.constFind(key);
    if (l != m_lists.cend() && (!l.value() || static_cast<QObject*>(l.value().data()) == w)) {
        m_lists.remove(key);
        m_model.removeList(name);
    }
}

bool RecordBinding::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::DynamicPropertyChange:
        // The kind of a bound widget is worked out again after an action or dynamic property
        // change, so "sideButton" set later moves an edit between Line and ButtonLine; the event
        // is passed on, not consumed.
        if (auto it = m_nameOf.constFind(watched); it != m_nameOf.cend())
            m_model.setKind(it.value(), kindOf(static_cast<QWidget*>(watched)));
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget* RecordBinding::editor(const QString& name) const
{
    return m_editors.value(name.toLower()).data();
}

RowListView* RecordBinding::listView(const QString& name) const
{
    return m_lists.value(name.toLower()).data();
}

QLabel* RecordBinding::labelOf(const QWidget* editor) const
{
    return m_labels.value(editor).data();
}

void RecordBinding::show(const QString& name)
{
    QWidget* w = editor(name);
    if (!w)
        return;
    // The model keeps what the widget shows after it: a text cut to the edit's length, a
    // memo's line breaks as CR LF.
    if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        cb->setChecked(m_model.isChecked(name));
        // Reading back means the model holds what the check box actually shows.
        m_model.storeChecked(name, cb->isChecked());
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        // Setting the same text again costs a line edit a full relayout; a load clears and
        // fills thousands of editors.
        const QString text = m_model.text(name);
        if (le->text() != text) {
            le->setText(text);
            m_model.storeText(name, le->text());
        }
        // The cursor goes to the start each time, even when the text was unchanged, so a long
        // value shows its beginning.
        le->setCursorPosition(0);
    } else {
        setMemoText(w, m_model.text(name));
        m_model.storeText(name, memoText(w));
    }
}

} // namespace orv::binding
