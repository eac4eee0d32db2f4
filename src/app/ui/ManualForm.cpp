/*
 * Builds the manual dialog. The constructor works out the file path from the program directory and
 * reads the file into a link-following text browser as Markdown, but only when the file opens and
 * is within the size cap. Otherwise the browser shows a translated message naming the path. The
 * outcome is kept in m_loaded, and a default Close button under the browser accepts the dialog.
 */
#include "app/ui/ManualForm.h"
#include "translate/Translate.h"
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orv::app {

namespace {

// Looks up a main-section translation by its key, passing the English text along with it.
QString text(const char* key, const char* english)
{
    return translate::sectionText(translate::SectionMain, QString::fromLatin1(key), QString::fromLatin1(english));
}

// A manual larger than this is no manual of ours.
constexpr qint64 kMaxManualSize = 4 * 1024 * 1024;

} // namespace

QString TManualForm::manualPath(const QString& programDir)
{
    QString dir = programDir;
    // A slash is added only to a non-empty directory that lacks one. For example, "/opt/orv" gives
    // "/opt/orv/manual/manual.md", while an empty directory gives the relative "manual/manual.md".
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("manual/manual.md");
}

TManualForm::TManualForm(const QString& programDir, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ManualForm"));
    setWindowTitle(text("ManualCaption", "Orvane Manual"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tbManual"));
    m_browser->setOpenExternalLinks(true);
    const QString path = manualPath(programDir);
    QFile f(path);
    // A file that opens but is larger than kMaxManualSize also takes the not-found branch, so
    // m_loaded stays false.
    if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxManualSize) {
        m_browser->setMarkdown(QString::fromUtf8(f.read(kMaxManualSize)));
        m_loaded = true;
    } else {
        m_browser->setPlainText(text("ManualMissing", "The manual was not found at %1.").arg(path));
    }
    auto* close = new QPushButton(text("btManualClose", "&Close"), this);
    close->setObjectName(QStringLiteral("btClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_browser, 1);
    lay->addWidget(close, 0, Qt::AlignRight);
    resize(820, 700);
}

} // namespace orv::app
