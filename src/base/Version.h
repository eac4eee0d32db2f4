#pragma once
// The program's version: 1.2.51, build 1020. The version number used by the update check and
// the script log is major * 10000 + minor * 100 + release.
#include <QString>

namespace orv::base {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRelease = 51;
inline constexpr int kVersionBuild = 1020;
inline constexpr int kVersionNumber = kVersionMajor * 10000 + kVersionMinor * 100 + kVersionRelease;

// "1.2.51"
inline QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRelease);
}

// "%d.%d.%d" of a version number: 10300 -> "1.3.0".
inline QString versionNumberText(int number)
{
    return QStringLiteral("%1.%2.%3").arg(number / 10000).arg((number % 10000) / 100).arg(number % 100);
}

} // namespace orv::base
