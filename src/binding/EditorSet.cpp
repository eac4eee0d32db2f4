/*
 * MapEditorSet holds editors in memory. Each entry is keyed by its lower-cased name so lookups
 * ignore case, while a separate list keeps names in the order and spelling they were first added.
 * Row lists are held the same way, through shared pointers. Reading accessors give empty defaults
 * for an unknown name, while setters go through require and throw OrvError for it.
 */
#include "binding/EditorSet.h"
#include "base/OrvError.h"

namespace orv::binding {

void MapEditorSet::addText(const QString& name, const QString& text, EditorKind kind, const QString& label)
{
    Entry e;
    e.name = name;
    // A non-text kind passed here becomes Line, so entries added this way always hold a text kind.
    e.kind = isTextKind(kind) ? kind : EditorKind::Line;
    e.text = text;
    e.label = label;
    const QString key = name.toLower();
    // Adding a name again replaces its entry but keeps its first position and spelling in names().
    if (!m_entries.contains(key))
        m_order << name;
    m_entries.insert(key, e);
}

void MapEditorSet::addCheck(const QString& name, bool checked)
{
    Entry e;
    e.name = name;
    e.kind = EditorKind::Check;
    e.checked = checked;
    const QString key = name.toLower();
    if (!m_entries.contains(key))
        m_order << name;
    m_entries.insert(key, e);
}

RowList& MapEditorSet::addList(const QString& name, int columnCount)
{
    const QString key = name.toLower();
    if (!m_lists.contains(key))
        m_listOrder << name;
    // An existing name gets a fresh empty list of columnCount columns in place of the old one.
    auto list = std::make_shared<RowList>(columnCount);
    m_lists.insert(key, list);
    return *list;
}

void MapEditorSet::remove(const QString& name)
{
    const QString key = name.toLower();
    // Only editor entries are removed; row lists of the same name stay, and the order list is
    // matched case-insensitively.
    if (m_entries.remove(key))
        m_order.removeIf([&](const QString& n) { return n.toLower() == key; });
}

MapEditorSet::Entry* MapEditorSet::find(const QString& name)
{
    auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? nullptr : &it.value();
}

const MapEditorSet::Entry* MapEditorSet::find(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it == m_entries.cend() ? nullptr : &it.value();
}

MapEditorSet::Entry& MapEditorSet::require(const QString& name)
{
    Entry* e = find(name);
    if (!e)
        throw OrvError(QStringLiteral("There is no editor named %1").arg(name));
    return *e;
}

QStringList MapEditorSet::names() const
{
    return m_order;
}

EditorKind MapEditorSet::kind(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->kind : EditorKind::None;
}

QString MapEditorSet::text(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->text : QString();
}

void MapEditorSet::setText(const QString& name, const QString& text)
{
    require(name).text = text;
}

bool MapEditorSet::isChecked(const QString& name) const
{
    const Entry* e = find(name);
    return e && e->checked;
}

void MapEditorSet::setChecked(const QString& name, bool on)
{
    require(name).checked = on;
}

QString MapEditorSet::label(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->label : QString();
}

void MapEditorSet::setLabel(const QString& name, const QString& caption)
{
    require(name).label = caption;
}

std::optional<LoadedValue> MapEditorSet::loaded(const QString& name) const
{
    const Entry* e = find(name);
    // std::nullopt both for an unknown name and for an editor that never had a loaded value set.
    return e ? e->loaded : std::nullopt;
}

void MapEditorSet::setLoaded(const QString& name, const LoadedValue& value)
{
    require(name).loaded = value;
}

QStringList MapEditorSet::listNames() const
{
    return m_listOrder;
}

RowList* MapEditorSet::list(const QString& name)
{
    auto it = m_lists.find(name.toLower());
    return it == m_lists.end() ? nullptr : it.value().get();
}

} // namespace orv::binding
