#pragma once
// The headless view's options of `orvane`: --open KIND:KEY, --screenshots DIR and
// --script STYLE FILE (STYLE replace, delete-insert or update).
#include "app/settings/AppSettings.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::app {

struct HeadlessOptions {
    QString kind;                   // "quest"
    QString key;                    // "123"
    QString screenshotDir;          // empty: no pictures
    std::optional<settings::SqlSyntaxStyle> scriptStyle;
    QString scriptFile;
};

// The headless options among the program's arguments (the others are left alone): nullopt
// when there is no --open. A malformed value raises an OrvError naming the option.
std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments);

// "replace", "delete-insert", "update".
std::optional<settings::SqlSyntaxStyle> sqlStyleNamed(const QString& name);

// "KIND-KEY-TABOBJECTNAME.png", with every character outside [A-Za-z0-9_-] of the key written
// as "_", so a key never names another folder.
QString screenshotFileName(const QString& kind, const QString& key, const QString& tab);

} // namespace orv::app
