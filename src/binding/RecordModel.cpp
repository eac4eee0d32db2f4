/*
 * Keeps the editors' values and row lists in hashes keyed by lower-case name, with separate lists
 * of names in the order they were added, so lookups ignore case while names() and listNames()
 * return the spelling first used. Adding, removing, setKind, setLoaded and the store calls change
 * entries without a notice. setText, setChecked and setLabel require the editor to exist, throwing
 * OrvError otherwise, and then announce its name to the observer. A row list is either owned
 * through a shared pointer or borrowed from a view, and list() returns the raw pointer in both
 * cases.
 */
#include "binding/RecordModel.h"
#include "base/OrvError.h"

namespace orv::binding {

// An existing entry keeps its first spelling, text, checked state, label and loaded value, and
// only its kind changes. So adding "Foo" and then "foo" leaves one entry named "Foo", listed once
// in m_order.
RecordModel::Entry& RecordModel::add(const QString& name, EditorKind kind)
{
    const QString key = name.toLower();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        m_order << name;
        it = m_entries.insert(key, Entry{});
        it->name = name;
    }
    it->kind = kind;
    return it.value();
}

void RecordModel::addText(const QString& name, const QString& text, EditorKind kind, const QString& label)
{
    // A non-text kind such as Check passed here becomes Line, so addText always leaves a text
    // editor.
    Entry& e = add(name, isTextKind(kind) ? kind : EditorKind::Line);
    e.text = text;
    e.label = label;
}

void RecordModel::addCheck(const QString& name, bool checked)
{
    // Only the flag is set: text left by an earlier addText of the same name stays in the entry.
    add(name, EditorKind::Check).checked = checked;
}

void RecordModel::setKind(const QString& name, EditorKind kind)
{
    if (Entry* e = find(name))
        e->kind = kind;
}

void RecordModel::remove(const QString& name)
{
    const QString key = name.toLower();
    // m_order keeps names as spelled, so it is filtered by comparing lower-case forms, and only
    // when the hash held the key.
    if (m_entries.remove(key))
        m_order.removeIf([&](const QString& n) { return n.toLower() == key; });
}

RowList& RecordModel::addList(const QString& name, int columnCount)
{
    auto rows = std::make_shared<RowList>(columnCount);
    // The list is attached before ownership is stored because attachList resets `owned`; the other
    // order would destroy the new list at once.
    attachList(name, rows.get());
    m_lists[name.toLower()].owned = std::move(rows);
    return *m_lists[name.toLower()].rows;
}

void RecordModel::attachList(const QString& name, RowList* rows)
{
    const QString key = name.toLower();
    if (!m_lists.contains(key))
        m_listOrder << name;
    ListEntry& l = m_lists[key];
    l.name = name;
    // Replacing a list drops any list the model owned under that name; a borrowed pointer must
    // stay alive on the caller's side until removeList.
    l.owned.reset();
    l.rows = rows;
}

void RecordModel::removeList(const QString& name)
{
    const QString key = name.toLower();
    if (m_lists.remove(key))
        m_listOrder.removeIf([&](const QString& n) { return n.toLower() == key; });
}

RecordModel::Entry* RecordModel::find(const QString& name)
{
    auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? nullptr : &it.value();
}

const RecordModel::Entry* RecordModel::find(const QString& name) const
{
    auto it = m_entries.constFind(name.toLower());
    return it == m_entries.cend() ? nullptr : &it.value();
}

RecordModel::Entry& RecordModel::require(const QString& name)
{
    Entry* e = find(name);
    if (!e)
        throw OrvError(QStringLiteral("There is no editor named %1").arg(name));
    return *e;
}

void RecordModel::announce(const QString& name) const
{
    if (m_observer)
        m_observer(name);
}

void RecordModel::storeText(const QString& name, const QString& text)
{
    // Unknown names are ignored here, unlike setText, which throws.
    if (Entry* e = find(name))
        e->text = text;
}

void RecordModel::storeChecked(const QString& name, bool on)
{
    if (Entry* e = find(name))
        e->checked = on;
}

void RecordModel::forgetLoaded(const QString& name)
{
    if (Entry* e = find(name))
        e->loaded.reset();
}

QStringList RecordModel::names() const
{
    return m_order;
}

EditorKind RecordModel::kind(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->kind : EditorKind::None;
}

QString RecordModel::text(const QString& name) const
{
    const Entry* e = find(name);
    // A Check entry reads as empty text even if text was stored for it under an earlier kind.
    return e && isTextKind(e->kind) ? e->text : QString();
}

void RecordModel::setText(const QString& name, const QString& text)
{
    require(name).text = text;
    announce(name);
}

bool RecordModel::isChecked(const QString& name) const
{
    const Entry* e = find(name);
    // A text entry reads as unchecked whatever its flag holds.
    return e && e->kind == EditorKind::Check && e->checked;
}

void RecordModel::setChecked(const QString& name, bool on)
{
    require(name).checked = on;
    announce(name);
}

QString RecordModel::label(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->label : QString();
}

void RecordModel::setLabel(const QString& name, const QString& caption)
{
    require(name).label = caption;
    announce(name);
}

std::optional<LoadedValue> RecordModel::loaded(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->loaded : std::nullopt;
}

void RecordModel::setLoaded(const QString& name, const LoadedValue& value)
{
    if (Entry* e = find(name))
        e->loaded = value;
}

QStringList RecordModel::listNames() const
{
    return m_listOrder;
}

RowList* RecordModel::list(const QString& name)
{
    auto it = m_lists.find(name.toLower());
    // Unknown names give nullptr.
    return it == m_lists.end() ? nullptr : it->rows;
}

} // namespace orv::binding
