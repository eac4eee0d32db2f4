/*
 * Turns the three search filters into a WHERE clause and puts it after the qualified `characters`
 * table.
 */
#include "editors/character/CharacterSearch.h"
#include "db/SqlText.h"
#include "editors/kit/SearchClause.h"

namespace orv::character {

QString characterSearchClause(const CharacterSearchFilter& f)
{
    using namespace editors;
    SearchClause clause;
    // addIf adds the condition only when the filter text is set; idListOrRange accepts forms like
    // "5", "5,7" or "5-9".
    clause.addIf(f.guid, idListOrRange(QStringLiteral("`guid`"), QStringLiteral("Guid"), f.guid));
    clause.addIf(f.account, idListOrRange(QStringLiteral("`account`"), QStringLiteral("Account"), f.account));
    // The name goes through db::likePattern instead of being inserted as typed.
    if (!f.name.isEmpty())
        clause.add(QStringLiteral("(`name` LIKE %1)").arg(db::likePattern(f.name)));
    return clause.text();
}

QString characterSearchStatement(const QString& charactersDb, const QString& clause)
{
    return QStringLiteral("SELECT * FROM %1 %2")
        .arg(db::qualifiedName(charactersDb, QStringLiteral("characters")), clause);
}

} // namespace orv::character
