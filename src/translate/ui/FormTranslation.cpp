#include "translate/ui/FormTranslation.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace orv::translate {

namespace {

QString plainClassName(const QObject* o)
{
    QString name = QString::fromLatin1(o->metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

// An embedded frame translates itself; its controls are not the window's.
bool isFrame(const QObject* o)
{
    if (o->property("orvTranslateSkip").toBool())
        return true;
    const QString cls = plainClassName(o);
    return cls.size() > 6 && cls.startsWith(QLatin1Char('T')) && cls.endsWith(QLatin1String("Frame"));
}

// Hints mark their line breaks with "$B$B".
QString hintText(const QString& s)
{
    QString h = s;
    h.replace(QLatin1String("$B$B"), QLatin1String("\n"));
    return h;
}

// The tab widget showing `page`, with its index, when `page` is a tab page.
QTabWidget* tabOf(QWidget* page, int* index)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack)
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(page);
    return *index >= 0 ? tabs : nullptr;
}

struct Walker {
    const TTranslate& tr;
    int section;
    QHash<const QWidget*, QList<QLabel*>> labelsOf;   // edit -> the labels naming it

    QString look(const QString& key, const QString& def) const { return tr.lookup(key, section, def); }

    void collectBuddies(QObject* parent)
    {
        for (QObject* o : parent->children()) {
            if (isFrame(o))
                continue;
            if (auto* l = qobject_cast<QLabel*>(o); l && l->buddy())
                labelsOf[l->buddy()].append(l);
            collectBuddies(o);
        }
    }

    void apply(QObject* o)
    {
        const QString name = o->objectName();
        if (!name.isEmpty()) {
            if (auto* w = qobject_cast<QWidget*>(o)) {
                int index = -1;
                if (QTabWidget* tabs = tabOf(w, &index))
                    tabs->setTabText(index, look(name, tabs->tabText(index)));
            }
            if (auto* l = qobject_cast<QLabel*>(o)) {
                l->setText(look(name, l->text()));
            } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
                b->setText(look(name, b->text()));
            } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
                g->setTitle(look(name, g->title()));
            } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
                for (QLabel* l : labelsOf.value(e))
                    l->setText(look(name, l->text()));
                e->setToolTip(hintText(look(QLatin1Char('^') + name, e->toolTip())));
            } else if (qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o)) {
                auto* w = static_cast<QWidget*>(o);
                w->setToolTip(hintText(look(QLatin1Char('^') + name, w->toolTip())));
            } else if (auto* m = qobject_cast<QMenu*>(o)) {
                m->setTitle(look(name, m->title()));
            } else if (auto* a = qobject_cast<QAction*>(o)) {
                a->setText(look(name, a->text()));
            }
        }
        for (QObject* child : o->children())
            if (!isFrame(child))
                apply(child);
    }
};

} // namespace

void translateForm(QWidget* form, const TTranslate& tr)
{
    if (!form)
        return;
    int section = TTranslate::sectionOfForm(plainClassName(form));
    if (section < 0)
        section = TTranslate::sectionOfForm(form->objectName());
    if (section >= 0)
        translateForm(form, section, tr);
}

void translateForm(QWidget* form, int section, const TTranslate& tr)
{
    if (!form || section < 0 || section >= SectionCount)
        return;
    form->setWindowTitle(tr.lookup(QStringLiteral("Caption"), section, form->windowTitle()));
    Walker walker{tr, section, {}};
    walker.collectBuddies(form);
    for (QObject* child : form->children())
        if (!isFrame(child))
            walker.apply(child);
}

} // namespace orv::translate
