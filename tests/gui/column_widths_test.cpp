// Lists size their columns to what they show and keep the widths the user dragged, per list
// and across sessions; a damaged stored value costs its own widths only.
#include "binding/ui/ColumnWidths.h"
#include "binding/ui/RowListView.h"
#include "settings/SettingsStore.h"
#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTemporaryDir>
#include <memory>

using namespace orv;

namespace {

class ColumnWidthsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<settings::SettingsStore>(dir.path() + QStringLiteral("/settings.json"));
        settings::installStore(store.get());
    }
    void TearDown() override { settings::installStore(nullptr); }

    // A list as the row-list pages build it, with a short first column and a long second one.
    std::unique_ptr<binding::RowListView> list(const QString& name)
    {
        auto lv = std::make_unique<binding::RowListView>(3);
        lv->setObjectName(name);
        lv->setProperty("fitColumns", true);
        lv->rows().setCaptions({QStringLiteral("id"), QStringLiteral("text"), QStringLiteral("n")});
        lv->resize(900, 300);
        return lv;
    }
    static void fill(binding::RowListView& lv)
    {
        lv.rows().appendRow({QStringLiteral("7"), QString(60, QLatin1Char('W')), QStringLiteral("1")});
    }

    QTemporaryDir dir;
    std::unique_ptr<settings::SettingsStore> store;
};

TEST_F(ColumnWidthsTest, StoredTextKeepsWhatIsUsableAndSkipsTheRest)
{
    const struct {
        const char* text;
        QHash<int, int> widths;
    } cases[] = {
        {"0:120,3:260", {{0, 120}, {3, 260}}},
        {" 2 : 90 ,", {{2, 90}}},
        {"", {}},
        {"x:1,2:abc,3:5,4:99999,-1:50,7:80,9", {{7, 80}}}, // only 7:80 is a usable width
        {"1:40:50,\xc3\xa9:3,2:60", {{2, 60}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding::parseColumnWidths(QString::fromUtf8(c.text)), c.widths) << c.text;
    const QHash<int, int> widths{{5, 300}, {0, 44}};
    EXPECT_EQ(binding::formatColumnWidths(widths), QStringLiteral("0:44,5:300"));
    binding::storeColumnWidths(QStringLiteral("lvProbe"), widths);
    EXPECT_EQ(binding::storedColumnWidths(QStringLiteral("lvProbe")), widths);
    EXPECT_TRUE(binding::storedColumnWidths(QStringLiteral("lvOther")).isEmpty());
}

TEST_F(ColumnWidthsTest, ColumnsFitWhatTheyShowUnlessTheUserDraggedThemInAnEarlierSession)
{
    // Fitted: the short column narrower than the default, the long one wide enough.
    auto fitted = list(QStringLiteral("lvFitted"));
    fitted->show();
    fill(*fitted);
    const int shortWidth = fitted->header()->sectionSize(0);
    EXPECT_LT(shortWidth, fitted->header()->defaultSectionSize());
    EXPECT_GE(fitted->header()->sectionSize(1), fitted->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('W'))));

    // A list whose second column the user dragged to 150 before: it opens at 150 and rows
    // with a longer text do not widen it; the others still fit.
    binding::storeColumnWidths(QStringLiteral("lvDragged"), {{1, 150}, {9, 400}});
    auto dragged = list(QStringLiteral("lvDragged"));
    dragged->show();
    EXPECT_EQ(dragged->header()->sectionSize(1), 150);
    fill(*dragged);
    EXPECT_EQ(dragged->header()->sectionSize(1), 150);
    EXPECT_EQ(dragged->header()->sectionSize(0), shortWidth);

    // Damaged stored widths: the list fits its columns as if nothing were stored.
    store->writeString(QStringLiteral("ListColumns"), QStringLiteral("lvDamaged"), QStringLiteral("1:-5,zz"));
    auto damaged = list(QStringLiteral("lvDamaged"));
    damaged->show();
    fill(*damaged);
    EXPECT_EQ(damaged->header()->sectionSize(1), fitted->header()->sectionSize(1));
}

} // namespace
