/*
 * Signs a file body by appending a hex tag line computed with the per-user key box, and on reading
 * splits that line off again and checks it with the same key.
 */
#include "binding/SignedFile.h"
#include "settings/Secrets.h"
#include "settings/SettingsStore.h"

namespace orv::binding {

namespace {

const QByteArray kTagLine = QByteArrayLiteral("\n#orvane-tag ");

settings::SecretBox keyBox()
{
    return settings::SecretBox(settings::store().keyFilePath());
}

} // namespace

QByteArray signedContent(const QByteArray& body, QString* error)
{
    const QByteArray tag = keyBox().fileTag(body);
    if (tag.isEmpty()) {
        *error = QStringLiteral("the per-user key %1 cannot be read or made").arg(settings::store().keyFilePath());
        return QByteArray();
    }
    return body + kTagLine + tag.toHex() + '\n';
}

std::optional<QByteArray> verifiedBody(const QByteArray& file, QString* why)
{
    const qsizetype at = file.lastIndexOf(kTagLine);
    // The last tag line is used, so tag text inside the body does not confuse the split; a file
    // without its final newline counts as cut short.
    if (at < 0 || !file.endsWith('\n')) {
        *why = QStringLiteral("it carries no tag of this program (truncated, or not written by it)");
        return std::nullopt;
    }
    const QByteArray body = file.left(at);
    // `trimmed()` drops the final newline before the hex is decoded.
    const QByteArray tag = QByteArray::fromHex(file.mid(at + kTagLine.size()).trimmed());
    if (!keyBox().checkFileTag(body, tag)) {
        *why = QStringLiteral("its tag does not match (the file was changed, or written by another user or with "
                              "another key)");
        return std::nullopt;
    }
    return body;
}

} // namespace orv::binding
