// Game object templates: the data fields each type uses. Mirrors ObjectMgr::LoadGameobjectInfo
// and its helpers CheckGOLockId, CheckGOLinkedTrapId, CheckGOSpellId, CheckAndFixGOChairHeightId,
// CheckGONoDamageImmuneId and CheckGOConsumable.
#include "checks/CheckContext.h"

namespace orv::checks {

namespace {

// Type codes as stored in the type column. Only the types that some check below singles out are
// named, so the numbering has gaps.
enum GoType {
    Door = 0,
    Button = 1,
    QuestGiver = 2,
    Chest = 3,
    Trap = 6,
    Chair = 7,
    SpellFocus = 8,
    Goober = 10,
    AreaDamage = 12,
    Camera = 13,
    SpellCaster = 22,
    FlagStand = 24,
    FishingHole = 25,
    FlagDrop = 26,
    BarberChair = 32,
};

// The data field of each use, by type; -1 when the type has none.
struct TypeFields {
    // Each field other than type is an index into data0..data23 that value(n) reads. For example,
    // Button's linkedTrap of 3 means a button's linked trap entry sits in data3.
    int type, lock, linkedTrap, noDamageImmune, consumable, chairHeight;
};
// Looked up by a linear search on type. A type with no row here, such as SpellCaster, skips every
// per-field check and can only meet the type-specific checks at the end of the loop.
constexpr TypeFields kFields[] = {
    {Door, 1, -1, 3, -1, -1},        {Button, 1, 3, 4, -1, -1},        {QuestGiver, 0, -1, 5, -1, -1},
    {Chest, 0, 7, -1, 3, -1},        {Trap, 0, -1, -1, -1, -1},        {Chair, -1, -1, -1, -1, 1},
    {SpellFocus, -1, 2, -1, -1, -1}, {Goober, 0, 12, 11, 5, -1},       {AreaDamage, 0, -1, -1, -1, -1},
    {Camera, 0, -1, -1, -1, -1},     {FlagStand, 0, -1, 5, -1, -1},    {FishingHole, 4, -1, -1, -1, -1},
    {FlagDrop, 0, -1, 3, -1, -1},    {BarberChair, -1, -1, -1, -1, 0},
};
// Heights 0, 1 and 2 pass. A chair with data1=3 is reported.
constexpr qint64 kMaxChairHeight = 2; // UNIT_STAND_STATE_SIT_HIGH_CHAIR - UNIT_STAND_STATE_SIT_LOW_CHAIR

} // namespace

// Runs two passes over gameobject_template. The first maps every entry to its type, so the
// linked-trap check can see the type of any entry, including rows that come later. The second
// applies the field rules row by row.
void checkGameObjects(CheckContext& c)
{
    const Table& t = c.w.table(QStringLiteral("gameobject_template"));
    QHash<qint64, qint64> typeOf;
    typeOf.reserve(qsizetype(t.rows()));
    const int cType = t.col(QStringLiteral("type"));
    // Column indices of data0..data23, resolved once so that value(n) is a plain index lookup per
    // row.
    int data[24];
    for (int i = 0; i < 24; ++i)
        data[i] = t.col(QStringLiteral("data%1").arg(i));
    // Keyed by column 0, the entry. If an entry appears twice, QHash::insert keeps the type of the
    // later row.
    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        typeOf.insert(t.num(r, 0), t.num(r, cType));
    }
    const QSet<qint64>& pages = c.w.keys(QStringLiteral("page_text"), QStringLiteral("entry"));
    // Read once before the loop. These flags gate only the checks that look a value up in a DBC
    // store.
    const bool locks = c.active("gameobject.lock"), spells = c.active("gameobject.spell");
    const bool foci = c.active("gameobject.spell_focus");

    for (size_t r = 0; r < t.rows(); ++r) {
        c.tick();
        const qint64 id = t.num(r, 0), type = t.num(r, cType);
        const QString key = keyText("entry", id);
        auto value = [&](int n) { return t.num(r, data[n]); };
        auto report = [&](const char* rule, int n, const QString& message) {
            c.report(rule, t.name(), key, QStringLiteral("data%1").arg(n), message, "gameobject", id);
        };
        // f stays null when the row's type has no kFields entry.
        const TypeFields* f = nullptr;
        for (const TypeFields& candidate : kFields)
            if (candidate.type == type)
                f = &candidate;
        if (f) {
            // Zero means no lock and is never looked up. A Door with data1=57 and no Lock record
            // 57 is reported on data1.
            if (f->lock >= 0 && value(f->lock) && locks && !c.dbc.contains(QStringLiteral("Lock"), value(f->lock)))
                report("gameobject.lock", f->lock,
                       msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but lock (Id: %5) not found.", id, type,
                            f->lock, value(f->lock), value(f->lock)));
            // The trap's type comes from the first pass. An existing target whose type is not Trap
            // is reported; an absent one is not.
            if (f->linkedTrap >= 0 && value(f->linkedTrap)) {
                const qint64 trap = value(f->linkedTrap);
                const auto it = typeOf.constFind(trap);
                // A trap that does not exist at all is only reported by the server's strict log.
                if (it != typeOf.constEnd() && *it != Trap)
                    report("gameobject.linked_trap", f->linkedTrap,
                           msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but GO (Entry %5) have not "
                                "GAMEOBJECT_TYPE_TRAP (%6) type.",
                                id, type, f->linkedTrap, trap, trap, qint64(Trap)));
            }
            // Only values above 1 are reported, so 0 and 1 pass.
            if (f->noDamageImmune >= 0 && value(f->noDamageImmune) > 1)
                report("gameobject.no_damage_immune", f->noDamageImmune,
                       msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but expected boolean (0/1) "
                            "noDamageImmune field value.",
                            id, type, f->noDamageImmune, value(f->noDamageImmune)));
            // The server names a goober's consumable field (data5) "data3" in its message.
            if (f->consumable >= 0 && value(f->consumable) > 1)
                report("gameobject.consumable", f->consumable,
                       msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but expected boolean (0/1) consumable "
                            "field value.",
                            id, type, type == Goober ? 3 : f->consumable, value(f->consumable)));
            // BarberChair keeps its height in data0 and Chair keeps it in data1, as kFields sets
            // out.
            if (f->chairHeight >= 0 && value(f->chairHeight) > kMaxChairHeight)
                report("gameobject.chair_height", f->chairHeight,
                       msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but correct chair height in range 0..%5.",
                            id, type, f->chairHeight, value(f->chairHeight), kMaxChairHeight));
        }
        // Kept apart from kFields because SpellFocus keeps a DBC id in data0. A zero data0 is
        // skipped.
        if (type == SpellFocus && value(0) && foci && !c.dbc.contains(QStringLiteral("SpellFocusObject"), value(0)))
            report("gameobject.spell_focus", 0,
                   msgf("Gameobject (Entry: %1 GoType: %2) have data0=%3 but SpellFocus (Id: %4) not exist.", id, type,
                        value(0), value(0)));
        // Not gated by an active flag. If page_text is empty, every goober with a nonzero data7 is
        // reported.
        if (type == Goober && value(7) && !pages.contains(value(7)))
            report("gameobject.page", 7,
                   msgf("Gameobject (Entry: %1 GoType: %2) have data7=%3 but PageText (Entry %4) not exist.", id, type,
                        value(7), value(7)));
        // Applies to every SpellCaster row, with data0 looked up whatever its value.
        if (type == SpellCaster && spells && !c.dbc.contains(QStringLiteral("Spell"), value(0)))
            report("gameobject.spell", 0,
                   msgf("Gameobject (Entry: %1 GoType: %2) have data%3=%4 but Spell (Entry %5) not exist.", id, type, 0,
                        value(0), value(0)));
    }
}

} // namespace orv::checks
