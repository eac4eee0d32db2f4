/*
 * Implements the editor set over a widget tree by handing work to the tree's RecordBinding and its
 * RecordModel. Every name lookup passes through within(), so a set rooted below the binding's root
 * sees only its own editors and lists. The binding is found once and cached. reindex() binds the
 * tree again and records how many child widgets it counted, and refresh() compares that count to
 * tell whether widgets were added or removed. Once the root widget is destroyed, its QPointer
 * becomes null: reads then return empty results and model() falls back to an empty static model.
 */
#include "binding/ui/WidgetEditorSet.h"
#include "base/OrvError.h"
#include "binding/ui/RecordBinding.h"
#include "binding/ui/RowListView.h"
#include <QLabel>

namespace orv::binding {

namespace {

// A model for a set whose root is gone: it holds nothing.
RecordModel& emptyModel()
{
    // This is a function-local static, so every set whose root is gone returns the same empty
    // model.
    static RecordModel none;
    return none;
}

} // namespace

EditorKind WidgetEditorSet::kindOf(const QWidget* w)
{
    return RecordBinding::kindOf(w);
}

QString WidgetEditorSet::memoText(const QWidget* memo)
{
    return RecordBinding::memoText(memo);
}

void WidgetEditorSet::setMemoText(QWidget* memo, const QString& text)
{
    RecordBinding::setMemoText(memo, text);
}

WidgetEditorSet::WidgetEditorSet(QWidget* root) : m_root(root)
{
    reindex();
}

RecordBinding& WidgetEditorSet::binding() const
{
    // The binding is looked up on first use when reindex() did not set it. It is dereferenced
    // without a check, so this needs a live root.
    if (!m_binding && m_root)
        m_binding = RecordBinding::of(m_root);
    return *m_binding;
}

RecordModel& WidgetEditorSet::model() const
{
    return m_root ? binding().model() : emptyModel();
}

void WidgetEditorSet::reindex()
{
    if (!m_root)
        return;
    // When a binding is already cached, bindTree walks the tree again and returns the widget
    // count. Otherwise RecordBinding::of supplies the binding and fills m_widgetCount.
    if (m_binding)
        m_widgetCount = m_binding->bindTree(m_root);
    else
        m_binding = RecordBinding::of(m_root, &m_widgetCount);
}

void WidgetEditorSet::refresh()
{
    // A walk happens whenever no binding is cached or the child count differs from the last one
    // recorded; the count starts at -1.
    if (!m_root || !m_binding || m_root->findChildren<QWidget*>().size() != m_widgetCount)
        reindex();
}

bool WidgetEditorSet::within(const QWidget* w) const
{
    if (!w || !m_root)
        return false;
    // When the set's root is the binding's root, every bound widget belongs to the set. Otherwise
    // w must be the root itself or lie under it.
    return m_root == binding().root() || w == m_root || m_root->isAncestorOf(w);
}

QWidget* WidgetEditorSet::editor(const QString& name) const
{
    if (!m_root)
        return nullptr;
    QWidget* w = binding().editor(name);
    return within(w) ? w : nullptr;
}

QWidget* WidgetEditorSet::widget(const QString& name) const
{
    if (QWidget* w = editor(name))
        return w;
    if (!m_root)
        return nullptr;
    QWidget* view = binding().listView(name);
    return within(view) ? view : nullptr;
}

QStringList WidgetEditorSet::names() const
{
    if (!m_root)
        return {};
    const QStringList all = model().names();
    // Here too a set rooted at the binding's root returns all of the model's names without
    // filtering.
    if (m_root == binding().root())
        return all;
    QStringList out;
    for (const QString& name : all)
        if (within(binding().editor(name)))
            out << name;
    return out;
}

EditorKind WidgetEditorSet::kind(const QString& name) const
{
    return editor(name) ? model().kind(name) : EditorKind::None;
}

QString WidgetEditorSet::text(const QString& name) const
{
    return editor(name) ? model().text(name) : QString();
}

void WidgetEditorSet::setText(const QString& name, const QString& text)
{
    // The kind is checked before anything is written, so a name outside this set, or a name of a
    // non-text editor, throws and leaves the model unchanged.
    if (!isTextKind(kind(name)))
        throw OrvError(QStringLiteral("There is no text editor named %1").arg(name));
    model().setText(name, text);
}

bool WidgetEditorSet::isChecked(const QString& name) const
{
    return editor(name) && model().isChecked(name);
}

void WidgetEditorSet::setChecked(const QString& name, bool on)
{
    if (kind(name) != EditorKind::Check)
        throw OrvError(QStringLiteral("There is no check editor named %1").arg(name));
    model().setChecked(name, on);
}

QString WidgetEditorSet::label(const QString& name) const
{
    const QWidget* w = editor(name);
    const QLabel* label = w ? binding().labelOf(w) : nullptr;
    if (!label)
        return QString();
    const QString caption = label->text();
    // A label whose text is null still gives an empty, non-null string, so callers can tell "label
    // present but empty" apart from "no label", which returns a null QString.
    return caption.isNull() ? QStringLiteral("") : caption;
}

void WidgetEditorSet::setLabel(const QString& name, const QString& caption)
{
    const QWidget* w = editor(name);
    if (QLabel* label = w ? binding().labelOf(w) : nullptr)
        label->setText(caption);
}

std::optional<LoadedValue> WidgetEditorSet::loaded(const QString& name) const
{
    // Editors outside the set report no loaded value, and setLoaded and forgetLoaded ignore them
    // without an error.
    return editor(name) ? model().loaded(name) : std::nullopt;
}

void WidgetEditorSet::setLoaded(const QString& name, const LoadedValue& value)
{
    if (editor(name))
        model().setLoaded(name, value);
}

void WidgetEditorSet::forgetLoaded(const QString& name)
{
    if (editor(name))
        model().forgetLoaded(name);
}

QStringList WidgetEditorSet::listNames() const
{
    if (!m_root)
        return {};
    QStringList out;
    for (const QString& name : model().listNames())
        if (within(binding().listView(name)))
            out << name;
    return out;
}

RowList* WidgetEditorSet::list(const QString& name)
{
    // Lists are filtered by where their view lies under the root, in the same way as editors.
    return m_root && within(binding().listView(name)) ? model().list(name) : nullptr;
}

} // namespace orv::binding
