#pragma once
// The common part of the entity search dialogs (TWhoQuestForm, TItemForm, TCreatureOrGOForm,
// TItemPageForm): a "Search" tab with an id edit, a text edit, the default button btSearch,
// optionally a kind choice, and the result list; below it OK (enabled while a row is
// selected), Cancel, and the dialog's extra buttons (BrowseSite, Edit, View Loot and the
// site-menu button), which are enabled exactly while a row is selected.
//
// A dialog is created per use over the editor's window (centred on it, fixed border), is
// translated when created, searches on btSearch with the search of dialogs/EntitySearch.h and
// closes with OK on the button or a double-click on a row.
#include "base/EntityKind.h"
#include "settings/AppSettings.h"
#include "dialogs/EntitySearch.h"
#include <QDialog>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace orv::binding {
class RowListView;
}

namespace orv::dialogs {

class EntitySearchForm : public QDialog {
    Q_OBJECT
public:
    ~EntitySearchForm() override;

    db::Connection& connection() const { return m_conn; }
    binding::RowListView* list() const { return m_list; }
    QLineEdit* idEdit() const { return m_idEdit; }
    QLineEdit* textEdit() const { return m_textEdit; }

    // Search (btSearch): runs the search; when the list then has rows it gets the focus and
    // its first row is selected. A failing search shows the server's error and keeps the rows.
    // Returns false after an error.
    bool search();
    // The caption of the selected row; nullopt when none is selected.
    std::optional<QString> selectedCaption() const;
    // The choice of the kind group (-1 for a dialog without one).
    int kindIndex() const;
    void setKindIndex(int index);

protected:
    struct Layout {
        QString caption;              // window title
        QString idEdit, idLabel;      // "edWhoID", "ID"
        QString textEdit, textLabel;  // "edWhoName", "Name"
        QString kindGroup, kindTitle; // "rgTypeOfWho", "Quester type"; empty: no kind choice
        QStringList kindChoices;      // "creature", "gameobject", "item"
        QString list;                 // "lvWho"
        QStringList columns;          // "ID", "Name"
        bool browseSite = false;      // btBrowseSite "BrowseSite"
        QString sitePopup;            // glyph button of the site menu; empty: none
        QString editButton;           // "btEdit"; empty: none
        QString lootButton;           // "btLoot"; empty: none
    };
    EntitySearchForm(db::Connection& conn, const Layout& layout, QWidget* parent);
    // Translates the finished dialog (the concrete class names the language file's section).
    void finishCreation();

    // What the search looks in, by the current kind.
    virtual SearchTarget target() const = 0;
    // The web-site kind of the current choice.
    virtual EntityKind linkKind() const = 0;
    // Edit and View Loot on the selected row.
    virtual void editSelected() { }
    virtual void viewLootSelected() { }

    // The selected row's caption as an integer (the web pages use its absolute value);
    // throws OrvError for a caption that is not an integer.
    qint64 selectedId() const;

    void showEvent(QShowEvent* event) override;

private:
    void updateButtons();
    void browseSite();
    void showSiteMenu();
    void browseSiteOn(settings::Site site);

    db::Connection& m_conn;
    QLineEdit* m_idEdit = nullptr;
    QLineEdit* m_textEdit = nullptr;
    QPushButton* m_search = nullptr;
    QButtonGroup* m_kinds = nullptr;
    binding::RowListView* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QToolButton* m_sitePopup = nullptr;
    QMenu* m_siteMenu = nullptr;
    QList<QAbstractButton*> m_rowButtons;
};

} // namespace orv::dialogs
