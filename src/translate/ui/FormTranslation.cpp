/*
 * Collects the user-visible texts of a window into TranslatableText records and applies one
 * language section to them. translatableTexts walks the window's object tree depth first, caption
 * first, and skips data controls with everything under them, and embedded frames. For each label,
 * button, group box, tab page, menu, menu item, list column and edit hint, Collector records its
 * lookup keys, its current text and a setter. translateForm looks each record up in the section
 * and keeps two dynamic properties per text on its control, the built-in text and the text last
 * shown, so a later switch of language starts from the built-in text. Labels holding a catalogue
 * message are refreshed after all lookups.
 */
#include "translate/ui/FormTranslation.h"
#include "translate/Messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace orv::translate {

namespace {

// Keeps what follows the last colon of the meta-object class name, so "orv::ui::TMainForm" gives
// "TMainForm"; a name without colons is returned whole.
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
    // The length test needs at least one character between "T" and "Frame": "TSearchFrame" counts
    // as a frame, while "TFrame" itself, six characters long, does not.
    return cls.size() > 6 && cls.startsWith(QLatin1Char('T')) && cls.endsWith(QLatin1String("Frame"));
}

bool isData(const QObject* o)
{
    return o->property("orvTextIsData").toBool();
}

bool hasLetter(const QString& s)
{
    // Texts made only of punctuation, digits or spaces, such as "..." or ">>", have no letter and
    // are not collected.
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
}

// Hints mark their line breaks with "$B$B".
QString hintText(const QString& s)
{
    QString h = s;
    // Each "$B$B" pair becomes one newline and a lone "$B" is left as it is: "a$B$Bb" gives "a"
    // and "b" on two lines.
    h.replace(QLatin1String("$B$B"), QLatin1String("\n"));
    return h;
}

// The tab widget showing `page`, with its index, when `page` is a tab page.
QTabWidget* tabOf(QWidget* page, int* index)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget, so a page is recognised by a
    // stacked-widget parent whose own parent is a tab widget.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (!stack)
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(page);
    // When indexOf does not find the page, index is left at -1 and null is returned.
    return *index >= 0 ? tabs : nullptr;
}

bool inMenu(const QAction* a)
{
    // An action counts as a menu item only when some QMenu is among its associated objects; an
    // action associated with no menu is skipped.
    const QList<QObject*> owners = a->associatedObjects();
    return std::any_of(owners.begin(), owners.end(), [](QObject* o) { return qobject_cast<QMenu*>(o) != nullptr; });
}

// The horizontal header of a list, when it shows one.
QHeaderView* shownHeader(QAbstractItemView* view)
{
    QHeaderView* h = nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(view))
        h = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(view))
        h = table->horizontalHeader();
    // Only tree and table views are asked for a horizontal header; any other view, and a hidden
    // header, give null, so those columns are not collected.
    return h && !h->isHidden() ? h : nullptr;
}

// Accumulates records in out in visiting order, which is also the order translateForm applies them
// in.
struct Collector {
    QList<TranslatableText> out;

    void add(TranslatableText::Kind kind, QObject* control, QStringList keys, const QString& text,
             std::function<void(const QString&)> set)
    {
        TranslatableText t;
        t.kind = kind;
        t.control = control;
        t.keys = std::move(keys);
        t.text = text;
        t.set = std::move(set);
        out.append(std::move(t));
    }

    // An unnamed control yields an empty key list: its record is still collected, but no lookup
    // can find it, so translateForm leaves its text at the default.
    static QStringList named(const QObject* o)
    {
        return o->objectName().isEmpty() ? QStringList() : QStringList{o->objectName()};
    }

    void label(QLabel* l)
    {
        // Rich-text labels are skipped entirely, as are labels without a letter.
        if (l->textFormat() == Qt::RichText || !hasLetter(l->text()))
            return;
        QStringList keys = named(l);
        QWidget* buddy = l->buddy();
        // A line edit buddy's name is added after the label's own name, so in the lookup chain it
        // wins over the label's name; any other buddy's name is used only when the label has no
        // name. Example: label "lbHost" with a QLineEdit buddy "edHost" gives keys lbHost, edHost;
        // with a QComboBox buddy "cbHost" it gives only lbHost.
        if (buddy && !buddy->objectName().isEmpty() && (keys.isEmpty() || qobject_cast<QLineEdit*>(buddy)))
            keys << buddy->objectName();
        add(TranslatableText::Label, l, keys, l->text(), [l](const QString& v) { l->setText(v); });
    }

    void hint(QWidget* w)
    {
        // A hint is collected when the widget has a name or a tooltip, with no letter test. A
        // named widget without a tooltip gives a record with empty text that only a lookup can
        // fill. The key is the name behind "^", as in "^edHost".
        if ((w->objectName().isEmpty() && w->toolTip().isEmpty()) || w->property("orvHintIsData").toBool())
            return;
        add(TranslatableText::Hint, w,
            w->objectName().isEmpty() ? QStringList() : QStringList{QLatin1Char('^') + w->objectName()}, w->toolTip(),
            [w](const QString& v) { w->setToolTip(hintText(v)); });
    }

    void columns(QAbstractItemView* view)
    {
        QHeaderView* header = shownHeader(view);
        QAbstractItemModel* model = view->model();
        if (!header || !model)
            return;
        // Column keys are the view's name, a dot and the column number, as in "lvList.0"; the
        // columns of an unnamed view get no key.
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString text = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!hasLetter(text))
                continue;
            QStringList keys;
            if (!view->objectName().isEmpty())
                keys << view->objectName() + QLatin1Char('.') + QString::number(c);
            QPointer<QAbstractItemView> v(view);
            // The setter reaches the model through the view at the time of the call, so a model
            // set on the view after collection receives the text; once the view is gone or has no
            // model nothing happens.
            add(TranslatableText::Column, view, keys, text, [v, c](const QString& s) {
                if (v && v->model())
                    v->model()->setHeaderData(c, Qt::Horizontal, s, Qt::DisplayRole);
            });
        }
    }

    void visit(QObject* o)
    {
        // A control marked as data is skipped together with all its children, because the
        // recursion below is never reached.
        if (isData(o))
            return;
        if (auto* w = qobject_cast<QWidget*>(o)) {
            int index = -1;
            // A tab page gets a Tab record in addition to whatever its own class adds below, and
            // its key is the page's name, not the tab widget's.
            if (QTabWidget* tabs = tabOf(w, &index); tabs && hasLetter(tabs->tabText(index))) {
                QPointer<QTabWidget> t(tabs);
                add(TranslatableText::Tab, w, named(w), tabs->tabText(index), [t, w](const QString& v) {
                    // The index is looked up again when setting, because the page may have moved
                    // or left the tab widget since collection.
                    if (t && t->indexOf(w) >= 0)
                        t->setTabText(t->indexOf(w), v);
                });
            }
        }
        // This else-if chain adds at most one record per object besides a Tab record.
        if (auto* l = qobject_cast<QLabel*>(o)) {
            label(l);
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            if (hasLetter(b->text()))
                add(TranslatableText::Button, b, named(b), b->text(), [b](const QString& v) { b->setText(v); });
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            if (hasLetter(g->title()))
                add(TranslatableText::GroupBox, g, named(g), g->title(), [g](const QString& v) { g->setTitle(v); });
        } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
            hint(e);
        } else if (qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o)) {
            // For both text edit classes only the tooltip is translated, never the contents.
            hint(static_cast<QWidget*>(o));
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            if (hasLetter(m->title()))
                add(TranslatableText::Menu, m, named(m), m->title(), [m](const QString& v) { m->setTitle(v); });
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            // A menu's own action carries its title, translated with the menu.
            if (!a->isSeparator() && !a->menu() && hasLetter(a->text()) && inMenu(a))
                add(TranslatableText::MenuItem, a, named(a), a->text(), [a](const QString& v) { a->setText(v); });
        } else if (auto* view = qobject_cast<QAbstractItemView*>(o)) {
            columns(view);
        }
        // Frames are filtered here, at the child, so a frame and everything inside it are left
        // out.
        for (QObject* child : o->children())
            if (!isFrame(child))
                visit(child);
    }
};

} // namespace

// A null form gives an empty list. The form object itself is never passed to visit, so its own
// type adds nothing beyond the caption record.
QList<TranslatableText> translatableTexts(QWidget* form)
{
    Collector c;
    if (!form)
        return c.out;
    QPointer<QWidget> f(form);
    if (!form->property("orvTitleIsData").toBool())
        c.add(TranslatableText::Caption, form, {QStringLiteral("Caption")}, form->windowTitle(), [f](const QString& v) {
            if (f)
                f->setWindowTitle(v);
        });
    for (QObject* child : form->children())
        if (!isFrame(child))
            c.visit(child);
    return c.out;
}

QString describe(const TranslatableText& t)
{
    // The array follows the enum order from Caption to Hint, so kinds[t.kind] names the kind; a
    // result reads, for example, "label of QLabel lbServer 'Server'".
    static const char* const kinds[] = {"caption", "label",     "button", "group box", "tab",
                                        "menu",    "menu item", "column", "hint"};
    // A destroyed control shows as "?" and an unnamed one as "<no name>".
    const QString cls = t.control ? plainClassName(t.control) : QStringLiteral("?");
    const QString name =
        t.control && !t.control->objectName().isEmpty() ? t.control->objectName() : QStringLiteral("<no name>");
    return QStringLiteral("%1 of %2 %3 '%4'").arg(QLatin1String(kinds[t.kind]), cls, name, t.text);
}

int sectionOf(const QWidget* form)
{
    if (!form)
        return -1;
    // The class name without its namespace is tried first; objectName is tried only when that
    // gives a negative section.
    const int section = TTranslate::sectionOfForm(plainClassName(form));
    return section >= 0 ? section : TTranslate::sectionOfForm(form->objectName());
}

void translateForm(QWidget* form, const TTranslate& tr)
{
    const int section = sectionOf(form);
    if (section >= 0)
        translateForm(form, section, tr);
}

void translateForm(QWidget* form, int section, const TTranslate& tr)
{
    // A null form or a section outside 0 to SectionCount - 1 does nothing.
    if (!form || section < 0 || section >= SectionCount)
        return;
    for (TranslatableText& t : translatableTexts(form)) {
        // The default of every lookup is the control's own (built-in) text, not what an earlier
        // language made of it: a language without a key for it (English after German) shows
        // the built-in text again. A text the program set since the last translation is the
        // control's own text from then on.
        QString base = t.text;
        QObject* control = t.control.data();
        // The property key joins the kind number and the first key, for example "1:lbServer" for a
        // label, so a Tab record and a record of another kind on the same object keep separate
        // properties.
        const QByteArray key = QByteArray::number(int(t.kind)) + ':' + t.keys.value(0).toUtf8();
        const QByteArray ownProp = "orvOwnText:" + key;
        const QByteArray shownProp = "orvShownText:" + key;
        if (control) {
            const QVariant own = control->property(ownProp.constData());
            const QVariant shown = control->property(shownProp.constData());
            // Example: a label built as "Server" and translated to "Dienst" stores own "Server"
            // and shown "Dienst". At the next switch its text still equals shown, so lookups start
            // from "Server". If the program has meanwhile set "Connected", shown no longer matches
            // and "Connected" becomes the new own text.
            if (own.isValid() && shown.isValid() && shown.toString() == t.text)
                base = own.toString();
            else
                control->setProperty(ownProp.constData(), t.text);
        }
        QString text = base;
        // Each key is looked up with the previous result as its default, so a later key that the
        // section contains overrides an earlier one.
        for (const QString& k : t.keys)
            text = tr.lookup(k, section, text);
        // Hints are always set, so a built-in tooltip still written with "$B$B" gets its line
        // breaks even when no key changes it; other kinds are set only when their text changes.
        if (text != t.text || t.kind == TranslatableText::Hint)
            t.set(text);
        if (control)
            control->setProperty(shownProp.constData(), t.kind == TranslatableText::Hint ? hintText(text) : text);
    }
    // A label showing a catalogue message (the property "orvMessage" holds its number) shows
    // it in the new language.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (const QVariant n = l->property("orvMessage"); n.isValid())
            l->setText(msg(n.toInt()));
}

} // namespace orv::translate
