/*
 * Loads one record without a user: it finds the editor whose kind names include the kind and
 * installs a HeadlessInteraction for the length of the call. It then opens the record and, when
 * asked, photographs each visible tab and each dialog shot, then writes the record's script. After
 * each stage, report passes the collected errors and warnings to err, sets the status to 1 on an
 * error and empties the list. A missing editor, a failed load or a folder that cannot be made end
 * the run with 1 at once. Later failures set the status and the remaining steps still run.
 */
#include "app/ui/HeadlessView.h"
#include "base/UserInteraction.h"
#include "app/ui/MainForm.h"
#include "app/ui/MainFormModule.h"
#include "editors/kit/ui/OpenableEditor.h"
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextStream>

namespace orv::app {

namespace {

// Records what the program shows and answers every question with No.
class HeadlessInteraction : public RecordingInteraction {
public:
    Answer confirm(const QString& text) override
    {
        shown.append({QStringLiteral("confirm"), text});
        return Answer::No;
    }
    Answer askYesNo(const QString& text) override
    {
        shown.append({QStringLiteral("yesno"), text});
        return Answer::No;
    }
};

// Restores the previous interaction on every return path, including the early ones.
class InteractionScope {
public:
    explicit InteractionScope(UserInteraction& ui) : m_previous(&interaction()) { setInteraction(&ui); }
    ~InteractionScope() { setInteraction(m_previous); }

private:
    UserInteraction* m_previous;
};

constexpr QSize kScreenshotSize(1600, 1000);

// The first module, in modules() order, that is an OpenableEditor listing the kind wins.
editors::OpenableEditor* editorOfKind(TMainForm& main, const QString& kind)
{
    for (const auto& m : main.modules())
        if (auto* e = dynamic_cast<editors::OpenableEditor*>(m.get()); e && e->kindNames().contains(kind))
            return e;
    return nullptr;
}

} // namespace

int runHeadlessView(TMainForm& main, const HeadlessOptions& o, QTextStream& err)
{
    editors::OpenableEditor* editor = editorOfKind(main, o.kind);
    if (!editor) {
        err << QStringLiteral("No editor opens records of the kind \"%1\".").arg(o.kind) << Qt::endl;
        return 1;
    }
    HeadlessInteraction ui;
    InteractionScope scope(ui);
    int status = 0;
    auto report = [&] {
        for (const RecordingInteraction::Shown& s : ui.shown)
            if (s.kind == QLatin1String("error") || s.kind == QLatin1String("warning")) {
                err << s.text << Qt::endl;
                if (s.kind == QLatin1String("error"))
                    status = 1;
            }
        ui.shown.clear();
    };

    // A load that throws is reported and ends the run; no pictures or script follow.
    if (!guardAction([&] { editor->openRecordOfKind(o.kind, o.key); })) {
        report();
        return 1;
    }
    report();

    if (!o.screenshotDir.isEmpty()) {
        if (!QDir().mkpath(o.screenshotDir)) {
            err << QStringLiteral("Cannot create the folder %1.").arg(o.screenshotDir) << Qt::endl;
            return 1;
        }
        // Every picture at one size, whatever window size the settings keep.
        main.resize(kScreenshotSize);
        QTabWidget* tabs = editor->pageControl();
        // Brings the editor's own top page forward, so the grabs show its tabs.
        main.pageControl1()->setCurrentWidget(tabs->parentWidget());
        for (int i = 0; i < tabs->count(); ++i) {
            // Hidden tabs are skipped and get no picture.
            if (!tabs->isTabVisible(i))
                continue;
            // The Script tab photographed with the record's script in it.
            if (!editor->scriptTabName().isEmpty() && tabs->widget(i)->objectName() == editor->scriptTabName())
                for (int r = 0; r < tabs->count(); ++r)
                    if (tabs->widget(r)->objectName() == editor->recordTabName()) {
                        // The record tab is made current and events are processed before the
                        // Script tab is shown, so the Script page is photographed after the record
                        // tab was visited.
                        tabs->setCurrentIndex(r);
                        QApplication::processEvents();
                    }
            tabs->setCurrentIndex(i);
            // Lets the newly current tab lay out and paint before the window is grabbed.
            QApplication::processEvents();
            const QString file =
                QDir(o.screenshotDir).filePath(screenshotFileName(o.kind, o.key, tabs->widget(i)->objectName()));
            // The picture is the whole main window at kScreenshotSize, not only the tab; a failed
            // save marks the status and the loop goes on.
            if (!main.grab().save(file)) {
                err << QStringLiteral("Cannot write %1.").arg(file) << Qt::endl;
                status = 1;
            }
        }
        for (const editors::DialogShot& shot : editor->dialogShots()) {
            QPixmap picture;
            // A shot that throws or gives an empty pixmap writes no file; its error, if any, comes
            // out through the report below.
            if (!guardAction([&] { picture = shot.shoot(); }) || picture.isNull())
                continue;
            const QString file = QDir(o.screenshotDir).filePath(screenshotFileName(o.kind, o.key, shot.name));
            if (!picture.save(file)) {
                err << QStringLiteral("Cannot write %1.").arg(file) << Qt::endl;
                status = 1;
            }
        }
        report();
    }

    if (o.scriptStyle) {
        QString script;
        // A script that cannot be built writes no file; its error reaches err and the status
        // through report.
        if (guardAction([&] { script = editor->recordScript(*o.scriptStyle); })) {
            QSaveFile out(o.scriptFile);
            // QSaveFile replaces the target only when commit succeeds, so a failure at any of the
            // three steps leaves the old file as it was.
            if (!out.open(QIODevice::WriteOnly) || out.write(script.toUtf8()) < 0 || !out.commit()) {
                err << QStringLiteral("Cannot write %1: %2").arg(o.scriptFile, out.errorString()) << Qt::endl;
                status = 1;
            }
        }
        report();
    }
    return status;
}

} // namespace orv::app
