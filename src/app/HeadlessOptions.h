#pragma once
// The headless view's options of `orvane`: --open KIND:KEY, --screenshots DIR and
// --script STYLE FILE (STYLE replace, delete-insert or update). They sit on top of the
// program's other options (StartOptions.h), which parse what these leave.
#include "settings/AppSettings.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::app {

struct HeadlessOptions {
    QString kind;          // "quest"
    QString key;           // "123"
    QString screenshotDir; // empty: no pictures
    std::optional<settings::SqlSyntaxStyle> scriptStyle;
    QString scriptFile;
};

// The headless options among the program's arguments (args[0] is the program): nullopt when
// there is no --open. `rest`, when given, receives the arguments without the headless options
// and their values, for the other options' parser. A malformed value raises
// db::CommandLineError naming the option.
std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments, QStringList* rest = nullptr);

// "replace", "delete-insert", "update".
std::optional<settings::SqlSyntaxStyle> sqlStyleNamed(const QString& name);

// "KIND-KEY-TABOBJECTNAME.png", with every character outside [A-Za-z0-9_-] of the key written
// as "_", so a key never names another folder.
QString screenshotFileName(const QString& kind, const QString& key, const QString& tab);

// The help lines of the headless options.
extern const char* const kHeadlessOptionsHelp;

} // namespace orv::app
