#include "binding/ui/WidgetEditorSet.h"
#include "base/OrvError.h"
#include "binding/ui/RowListView.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace orv::binding {

namespace {

const char* const kLoadedShown = "orvLoadedShown";
const char* const kLoadedStored = "orvLoadedStored";

bool partOfAnotherControl(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p);
}

} // namespace

EditorKind WidgetEditorSet::kindOf(const QWidget* w)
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

WidgetEditorSet::WidgetEditorSet(QWidget* root) : m_root(root)
{
    reindex();
}

void WidgetEditorSet::reindex()
{
    m_editors.clear();
    m_names.clear();
    m_nameWidgets.clear();
    m_lists.clear();
    m_listNames.clear();
    m_labels.clear();
    if (!m_root)
        return;
    QList<QWidget*> all = m_root->findChildren<QWidget*>();
    m_widgetCount = all.size();
    all.prepend(m_root);
    for (QWidget* w : all) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy())
                m_labels.insert(label->buddy(), label);
            continue;
        }
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString key = name.toLower();
        if (auto* view = qobject_cast<RowListView*>(w)) {
            if (!m_lists.contains(key)) {
                m_lists.insert(key, view);
                m_listNames << name;
            }
            continue;
        }
        if (kindOf(w) == EditorKind::None || partOfAnotherControl(w) || m_editors.contains(key))
            continue;
        m_editors.insert(key, w);
        m_names << name;
        m_nameWidgets << w;
    }
}

void WidgetEditorSet::refresh()
{
    if (!m_root || m_root->findChildren<QWidget*>().size() != m_widgetCount)
        reindex();
}

QWidget* WidgetEditorSet::editor(const QString& name) const
{
    auto it = m_editors.constFind(name.toLower());
    return it == m_editors.cend() ? nullptr : it.value().data();
}

QWidget* WidgetEditorSet::widget(const QString& name) const
{
    if (QWidget* w = editor(name))
        return w;
    auto it = m_lists.constFind(name.toLower());
    return it == m_lists.cend() ? nullptr : it.value().data();
}

QStringList WidgetEditorSet::names() const
{
    QStringList out;
    out.reserve(m_names.size());
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_nameWidgets.at(i))
            out << m_names.at(i);
    return out;
}

EditorKind WidgetEditorSet::kind(const QString& name) const
{
    return kindOf(editor(name));
}

QString WidgetEditorSet::memoText(const QWidget* memo)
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
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return raw;
}

void WidgetEditorSet::setMemoText(QWidget* memo, const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (auto* p = qobject_cast<QPlainTextEdit*>(memo))
        p->setPlainText(plain);
    else if (auto* t = qobject_cast<QTextEdit*>(memo))
        t->setPlainText(plain);
}

QString WidgetEditorSet::text(const QString& name) const
{
    const QWidget* w = editor(name);
    if (auto* le = qobject_cast<const QLineEdit*>(w))
        return le->text();
    if (kindOf(w) == EditorKind::Memo)
        return memoText(w);
    return QString();
}

void WidgetEditorSet::setText(const QString& name, const QString& text)
{
    QWidget* w = editor(name);
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        // Setting the same text again costs a line edit a full relayout; a load clears and
        // fills thousands of editors.
        if (le->text() != text)
            le->setText(text);
        le->setCursorPosition(0);
    } else if (kindOf(w) == EditorKind::Memo) {
        setMemoText(w, text);
    } else {
        throw OrvError(QStringLiteral("There is no text editor named %1").arg(name));
    }
}

bool WidgetEditorSet::isChecked(const QString& name) const
{
    auto* cb = qobject_cast<const QCheckBox*>(editor(name));
    return cb && cb->isChecked();
}

void WidgetEditorSet::setChecked(const QString& name, bool on)
{
    auto* cb = qobject_cast<QCheckBox*>(editor(name));
    if (!cb)
        throw OrvError(QStringLiteral("There is no check editor named %1").arg(name));
    cb->setChecked(on);
}

QString WidgetEditorSet::label(const QString& name) const
{
    const QWidget* w = editor(name);
    if (!w)
        return QString();
    auto it = m_labels.constFind(w);
    if (it == m_labels.cend() || !it.value())
        return QString();
    const QString caption = it.value()->text();
    return caption.isNull() ? QStringLiteral("") : caption;
}

void WidgetEditorSet::setLabel(const QString& name, const QString& caption)
{
    const QWidget* w = editor(name);
    auto it = m_labels.constFind(w);
    if (w && it != m_labels.cend() && it.value())
        it.value()->setText(caption);
}

std::optional<LoadedValue> WidgetEditorSet::loaded(const QString& name) const
{
    const QWidget* w = editor(name);
    if (!w)
        return std::nullopt;
    const QVariant shown = w->property(kLoadedShown);
    if (!shown.isValid())
        return std::nullopt;
    const QVariant stored = w->property(kLoadedStored);
    LoadedValue v;
    v.shown = shown.toString();
    v.storedNull = !stored.isValid();
    v.stored = stored.toString();
    return v;
}

void WidgetEditorSet::setLoaded(const QString& name, const LoadedValue& value)
{
    QWidget* w = editor(name);
    if (!w)
        return;
    w->setProperty(kLoadedShown, value.shown);
    w->setProperty(kLoadedStored, value.storedNull ? QVariant() : QVariant(value.stored));
}

void WidgetEditorSet::forgetLoaded(const QString& name)
{
    if (QWidget* w = editor(name)) {
        w->setProperty(kLoadedShown, QVariant());
        w->setProperty(kLoadedStored, QVariant());
    }
}

QStringList WidgetEditorSet::listNames() const
{
    return m_listNames;
}

RowList* WidgetEditorSet::list(const QString& name)
{
    auto it = m_lists.constFind(name.toLower());
    if (it == m_lists.cend() || !it.value())
        return nullptr;
    return &it.value()->rows();
}

} // namespace orv::binding
