#pragma once
// The used-spells set: the spell ids the world database refers to, read once at start-up from
// "<CSV folder>/useSpells.csv" (one decimal id per line). The client-data spell list shows only
// these spells. Rebuilding the file (SpellListRebuild.h) does not reload the set.
#include <QList>
#include <QSet>
#include <QString>

namespace orv::lookup {

// File name of the used-spells file inside the CSV folder.
inline QString usedSpellsFileName()
{
    return QStringLiteral("useSpells.csv");
}

// Reads the used-spells file into the set (the set is emptied first; a missing file leaves it
// empty). A line that is not a decimal integer throws OrvError with the conversion error; the
// ids read before it stay in the set.
void LoadUsedSpells();

// The used-spells file of the CSV folder (name matched ignoring case); empty when missing.
QString usedSpellsFilePath();

// Whether `spellId` is in the set.
bool IsUsedSpell(quint32 spellId);

// A copy of the set (shared, cheap) for scanning many ids.
QSet<quint32> usedSpellsSnapshot();

// Number of ids in the set.
int usedSpellCount();

// Replaces the set (start-up code and tests that build their own).
void setUsedSpells(const QList<qint32>& ids);

} // namespace orv::lookup
