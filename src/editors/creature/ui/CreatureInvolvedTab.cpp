// The creature's "Involved in" tab: the quests it starts, ends and is the objective of.
#include "host/ui/EditorHost.h"
#include "editors/creature/CreatureRecord.h"
#include "editors/creature/ui/CreatureEditor.h"
#include "editors/kit/ui/InvolvementView.h"
#include <QLineEdit>

namespace orv::creature {

void CreatureEditor::buildInvolvedTab()
{
    m_involved = editors::attachInvolvementView(host().page(QStringLiteral("tsCreatureUsed")), EntityKind::Creature,
                                                conn(), [this] { return lineEdit(names::entry)->text(); });
}

} // namespace orv::creature
