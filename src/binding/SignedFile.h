#pragma once
// The program's own data files that it later acts on (undo data, execution journals) carry a
// keyed tag: a BLAKE2b digest of their content under the per-user key of the settings
// (settings.key, mode 0600). A file that was truncated, edited, or written by another user or
// program does not carry the right tag and is refused with a clear message before anything of
// it is used.
#include <QByteArray>
#include <QString>
#include <optional>

namespace orv::binding {

// `body` followed by its tag line; empty, with the reason in *error, when no key can be had.
QByteArray signedContent(const QByteArray& body, QString* error);
// The body of a file written by signedContent when its tag checks; else nothing, with the
// reason in *why.
std::optional<QByteArray> verifiedBody(const QByteArray& file, QString* why);

} // namespace orv::binding
