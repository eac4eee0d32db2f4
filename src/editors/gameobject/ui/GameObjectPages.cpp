/*
 * Declares the GO Template tab as data for the page builder: four group boxes of editors named
 * "edgt" plus their column, with pickers on faction, type and flags. The data fields' labels take
 * their names from dataLabelName, so the editor can find them again and retitle them for the type.
 */
#include "editors/gameobject/ui/GameObjectPages.h"
#include "editors/gameobject/GameObjectDataFields.h"

namespace orv::gameobject {

using namespace orv::editors;
using lookup::PickerKind;

QString dataLabelName(int field)
{
    return QStringLiteral("lbgtdata%1").arg(field);
}

PageDef gameObjectTemplatePage()
{
    auto plain = [](const char* name) { return edit(QString::fromLatin1(name)); };
    // Example: "edgtfaction" gives the column "faction", since mid(4) drops the four letters of
    // "edgt"; the picker is attached to that side edit.
    auto side = [](const char* name, PickerKind picker) {
        const QString n = QString::fromLatin1(name);
        return picked(sideEdit(n, n.mid(4)), picker);
    };
    // edgtentry is written out as its own side edit with its hint, so it gets no picker.
    const GroupDef gameObject =
        group(QStringLiteral("gbGO1"), QStringLiteral("GameObject"), 2,
              {sideEdit(QStringLiteral("edgtentry"), QStringLiteral("entry"),
                        QStringLiteral("GO's id, related to field gameobject.id")),
               plain("edgtdisplayId"), spanned(plain("edgtname"), 0), plain("edgtsize"), plain("edgtScriptName"),
               side("edgtfaction", PickerKind::FactionTemplate), side("edgttype", PickerKind::GameObjectType),
               side("edgtflags", PickerKind::GameObjectFlags), plain("edgtcastBarCaption"), plain("edgtIconName"),
               plain("edgtunk1")});
    QList<FieldDef> data;
    // One labelled editor per data field, edgtdata0 up to kDataFieldCount - 1, each with the label
    // lbgtdataN that showDataFields retitles.
    for (int i = 0; i < kDataFieldCount; ++i)
        data << labelled(edit(QStringLiteral("edgtdata%1").arg(i), QStringLiteral("data%1").arg(i)), dataLabelName(i));
    const GroupDef sounds =
        hinted(group(QStringLiteral("gbGOsounds"), QStringLiteral("GO sounds"), 3, data),
               QStringLiteral("Data fields specific for different type field values. Each type has unique fields."));
    const GroupDef questItems = group(QStringLiteral("gbGOQuestItems"), QStringLiteral("Quest Items"), 3,
                                      numbered(FieldKind::Edit, QStringLiteral("edgtquestItem"), 1, 6));
    // The template script button sits in this group, and the editor finds it by the name
    // btScriptGOTemplate.
    const GroupDef golds =
        group(QStringLiteral("gbGOgolds"), QStringLiteral("GO golds"), 2,
              {plain("edgtmingold"), plain("edgtmaxgold"),
               spanned(button(QStringLiteral("btScriptGOTemplate"), QStringLiteral("Show GO Template Script")), 0)});
    return PageDef{{{{gameObject, questItems, golds}, 2}, {{sounds}, 3}}};
}

} // namespace orv::gameobject
