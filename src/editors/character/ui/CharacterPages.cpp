/*
 * Describes the Character tab as data rather than building widgets. Three local helpers turn a
 * `characters` column name into a field definition whose object name is a prefix plus the column.
 * characterPage wraps those fields into eight groups and returns them as a PageDef. Pickers and
 * spans are added by wrapping a field in picked and spanned. The returned value holds no widgets;
 * it is only a declaration for the page builder.
 */
#include "editors/character/ui/CharacterPages.h"

namespace orv::character {

using namespace orv::editors;
using lookup::PickerKind;

namespace {

// A plain edit labelled by its column (SetLabelsFromNames turns the name into the column).
FieldDef plain(const char* column)
{
    return edit(QStringLiteral("edht") + QLatin1String(column));
}

// An edit with a side button, labelled by its column as designed.
FieldDef side(const char* column)
{
    return sideEdit(QStringLiteral("edht") + QLatin1String(column), QString::fromLatin1(column));
}

// A check box for a flag column, named "cbht" + column and captioned with the column as written,
// so flag("online") gives cbhtonline with the caption online.
FieldDef flag(const char* column)
{
    return check(QStringLiteral("cbht") + QLatin1String(column), QString::fromLatin1(column));
}

} // namespace

PageDef characterPage()
{
    const GroupDef character =
        group(QStringLiteral("gbhtCharacter"), QStringLiteral("Character"), 2,
              {side("guid"), plain("account"), spanned(plain("name"), 0), picked(side("race"), PickerKind::Race),
               picked(side("class"), PickerKind::Class),
               spanned(picked(sideEdit(QStringLiteral("edhtdata"),
                                       QStringLiteral("data (do not modify this values if you do not know what you do) "
                                                      "for 2.2.3 up till now")),
                              PickerKind::CharacterData),
                       0)});
    const GroupDef position =
        group(QStringLiteral("gbhtPosition"), QStringLiteral("Position"), 2,
              {picked(side("map"), PickerKind::Map), picked(side("zone"), PickerKind::Area), plain("position_x"),
               plain("position_y"), plain("position_z"), plain("orientation")});
    const GroupDef transport =
        group(QStringLiteral("gbhtTransport"), QStringLiteral("Transport"), 2,
              {plain("trans_x"), plain("trans_y"), plain("trans_z"), plain("trans_o"), plain("transguid")});
    const GroupDef times = group(QStringLiteral("gbhtTimes"), QStringLiteral("Times"), 2,
                                 {plain("totaltime"), plain("leveltime"), plain("logout_time"), plain("rest_bonus"),
                                  plain("resettalents_cost"), plain("resettalents_time")});
    const GroupDef honor = group(QStringLiteral("gbhtHonor"), QStringLiteral("Honor"), 2,
                                 {plain("pending_honor"), plain("last_honor_date"), plain("last_kill_date")});
    const GroupDef other = group(QStringLiteral("gbhtOther"), QStringLiteral("Other"), 2,
                                 {spanned(picked(side("taximask"), PickerKind::TaxiMask), 0),
                                  spanned(plain("taxi_path"), 0), plain("stable_slots"), plain("at_login")});
    const GroupDef state =
        group(QStringLiteral("gbhtState"), QStringLiteral("State"), 3,
              {flag("online"), flag("cinematic"), flag("is_logout_resting"), flag("at_login"), flag("gmstate")});
    // The script group has no caption and holds only the Show Character Script button, named
    // btShowCharacterScript.
    const GroupDef script =
        group(QStringLiteral("gbhtScript"), QString(), 1,
              {button(QStringLiteral("btShowCharacterScript"), QStringLiteral("Show Character Script"))});
    // The eight groups fall into two lists, the character, position and transport groups in the
    // first and the other five in the second, each list paired with 1.
    return PageDef{{{{character, position, transport}, 1}, {{times, honor, other, state, script}, 1}}};
}

} // namespace orv::character
