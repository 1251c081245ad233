// Sorting lists by a clicked column, stretching a column, and silent check boxes.
#include <gtest/gtest.h>

#include "TreeWidgetTexts.h"
#include "diagnostics/windows/ListViewHelpers.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace qorv;
using qorv::test::ColumnTexts;

namespace {

// Runs the list helpers on real Qt widgets and checks what the user would see: row order, header
// icons, alignment, column width and check state. The sorting tests start from the same three
// rows, and the order of their calls matters, because each result depends on the sorts done before
// it. The stretching and check box tests build their own widgets.
class ListSort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FList.setColumnCount(2);
        for (const auto &[caption, other] : {std::pair{"b", "2"}, {"C", "10"}, {"a", "3"}})
            new QTreeWidgetItem(&FList, QStringList{caption, other});
    }
    QTreeWidget FList;
};

TEST_F(ListSort, AColumnSortedTwiceGoesAscendingThenDescending)
{
    EXPECT_TRUE(SortListViewByColumn(0, &FList));
    EXPECT_EQ(ColumnTexts(&FList, 0), QStringList({"a", "b", "C"})) << "without regard to case";
    EXPECT_FALSE(FList.headerItem()->icon(0).isNull());

    EXPECT_FALSE(SortListViewByColumn(0, &FList));
    EXPECT_EQ(ColumnTexts(&FList, 0), QStringList({"C", "b", "a"}));

    // Another column starts from its own direction: ascending, numbers as text.
    EXPECT_TRUE(SortListViewByColumn(1, &FList));
    EXPECT_EQ(ColumnTexts(&FList, 1), QStringList({"10", "2", "3"}));
    EXPECT_TRUE(FList.headerItem()->icon(0).isNull()) << "only the sorted column is marked";
    EXPECT_FALSE(FList.headerItem()->icon(1).isNull());
}

TEST_F(ListSort, TheMarkDropsTheColumnsAlignmentWhileItShows)
{
    SetColumnAlignment(&FList, 1, Qt::AlignRight);
    EXPECT_EQ(FList.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    SortListViewByColumn(1, &FList);
    EXPECT_EQ(FList.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    SortListViewByColumn(0, &FList);
    // Sorting column 0 moves the mark away from column 1, whose right alignment must then come
    // back, so it has to survive the time the mark shows.
    EXPECT_EQ(FList.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(ListCompare, EqualTextsCompareEqualInEitherDirection)
{
    QTreeWidgetItem a(QStringList{"Same"}), b(QStringList{"same"});
    EXPECT_EQ(CompareListItemsByColumn(&a, &b, 0), 0);
}

TEST(ListStretch, TheColumnTakesTheRestButNeverLessThanItsMinimum)
{
    EXPECT_EQ(StretchedColumnWidth(500, 300, 100), 200);
    EXPECT_EQ(StretchedColumnWidth(400, 300, 100), 100) << "equal is not greater";
    // 350 - 300 leaves 50, which is below the minimum of 100, so the minimum wins.
    EXPECT_EQ(StretchedColumnWidth(350, 300, 100), 100);

    QTreeWidget list;
    list.setColumnCount(3);
    list.header()->setStretchLastSection(false);
    list.resize(200, 100);
    list.show();
    QCoreApplication::processEvents();
    // Columns 0 and 2 will take 300 pixels together. With a narrower viewport nothing is left for
    // column 1, so it must get its minimum of 80.
    ASSERT_LT(list.viewport()->width(), 300);
    list.setColumnWidth(0, 150);
    list.setColumnWidth(2, 150);
    StretchListColumn(1, 80, &list);
    EXPECT_EQ(list.columnWidth(1), 80);
}

TEST(CheckBox, SetCheckedSilentlyFiresNoHandler)
{
    QCheckBox box;
    QSignalSpy clicked(&box, &QCheckBox::clicked);
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    SetCheckedSilently(&box, true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicked.count() + toggled.count(), 0);
    // The box is checked by now, so this is a real change. Setting the same state again would emit
    // nothing.
    box.setChecked(false);
    EXPECT_EQ(toggled.count(), 1) << "the handlers are attached again";
}

} // namespace
