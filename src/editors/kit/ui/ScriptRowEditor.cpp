/*
 * Configures a RowListPage for a script-command table: every control name is derived from one
 * prefix, and the command editor gets a picker. The editors' tooltips are kept in step with the
 * command typed. Loading and scripting hand the list's rows to the script-row helpers, in either
 * of two forms: a plain script, or one that first reads the server's column types.
 */
#include "editors/kit/ui/ScriptRowEditor.h"
#include "binding/ui/RowListView.h"
#include "editors/kit/ScriptRows.h"
#include <QLineEdit>

namespace orv::editors {

namespace {

RowListPageDef scriptRowsDef(const QString& prefix, const QString& listName, const NamedButton& hint)
{
    RowListPageDef d;
    // Names derived from the prefix: "ss" gives the panel "pnssScriptRows", the group
    // "gbssScriptRow", the buttons "btssAdd", "btssUpd" and "btssDel", and the editors "edss" plus
    // each column.
    d.name = QStringLiteral("pn") + prefix + QStringLiteral("ScriptRows");
    d.alias = prefix;
    d.list = listName;
    d.columns = scriptRowColumns();
    d.editorColumns = 7;
    d.editorGroup = QStringLiteral("gb") + prefix + QStringLiteral("ScriptRow");
    d.editorCaption = QStringLiteral("Script row");
    d.buttonStem = prefix;
    d.hint = hint;
    for (const QString& c : d.columns) {
        const QString name = QStringLiteral("ed") + prefix + c;
        // Only the command column gets the ScriptCommand picker. Every editor gets its column's
        // designed hint.
        d.editors << hinted(c == QLatin1String("command") ? picked(edit(name, c), lookup::PickerKind::ScriptCommand)
                                                          : edit(name, c),
                            designedScriptRowHint(c));
    }
    return d;
}

} // namespace

ScriptRowEditor::ScriptRowEditor(const QString& prefix, const QString& listName, const NamedButton& hint, QWidget* page)
    : RowListPage(scriptRowsDef(prefix, listName, hint), page)
{
    // The row editors' hints follow the command, not the language file.
    for (const QString& c : definition().columns)
        if (QLineEdit* e = editor(c))
            e->setProperty("orvHintIsData", true);

    QLineEdit* command = editor(QStringLiteral("command"));
    // The text is trimmed, and anything that is not an integer counts as command 0. For example, "
    // 15 " applies the hints of 15, and "abc" applies those of 0.
    connect(command, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const int c = text.trimmed().toInt(&ok);
        applyCommandHints(ok ? c : 0);
    });
}

void ScriptRowEditor::load(db::Connection& conn, const QString& table, int id)
{
    fill(conn, scriptRowsQuery(table, id));
}

QString ScriptRowEditor::script(const QString& table, const QString& idText) const
{
    return scriptRowsScript(table, list()->rows(), idText);
}

QString ScriptRowEditor::script(db::Connection& conn, const QString& table, const QString& idText) const
{
    // The column types are read once per call and passed by pointer to the script builder.
    const std::vector<binding::ColumnType> types = binding::columnTypes(conn, {QString(), table});
    return scriptRowsScript(table, list()->rows(), idText, &types);
}

void ScriptRowEditor::applyCommandHints(int command)
{
    // Tooltips are set only on the columns that commandHints lists and that have an editor. A hint
    // left by an earlier command on any other column stays.
    for (const auto& [column, hint] : commandHints(command))
        if (QLineEdit* e = editor(column))
            e->setToolTip(hint);
}

} // namespace orv::editors
