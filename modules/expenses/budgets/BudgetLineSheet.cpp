/*
 * Reads the first sheet of a budget workbook into subject and amount lines. The first row settles
 * which two columns count, and each later row with a subject gives one line in sheet order. Any
 * error is thrown, so a caller gets either the whole list or nothing.
 */
#include "modules/expenses/budgets/BudgetLineSheet.h"

#include "platform/core/Exceptions.h"
#include "platform/sheet/TWorkbook.h"

#include <QStringList>

namespace orvia::modules::budgets {

std::vector<BudgetSheetLine> ReadBudgetLineSheet(const QString& fileName)
{
    static const QStringList subjectTitles{QStringLiteral("预算科目"), QStringLiteral("支出科目"), QStringLiteral("科目名称"), QStringLiteral("科目编码")};
    std::vector<BudgetSheetLine> out;
    std::unique_ptr<TWorkbook> book = TWorkbook::Open(fileName);
    if (book->SheetCount() == 0) throw Exception(QStringLiteral("工作簿中没有工作表。"));
    // Both indexes live outside the callback because the title row sets them and later rows use
    // them; -1 means not found.
    int subjectColumn = -1, amountColumn = -1;
    book->ReadSheet(0, [&](int row, const std::vector<SheetCell>& cells) {
        if (row == 0) {
            for (int c = 0; c < int(cells.size()); ++c) {
                const QString title = cells[size_t(c)].toString().trimmed();
                // The leftmost matching title wins; later columns with an accepted title are
                // ignored.
                if (subjectColumn < 0 && subjectTitles.contains(title)) subjectColumn = c;
                if (amountColumn < 0 && title == u"预算金额") amountColumn = c;
            }
            if (subjectColumn < 0 || amountColumn < 0) throw Exception(QStringLiteral("第1行没有“预算科目”和“预算金额”两列。"));
            return true;
        }
        // A row may hold fewer cells than the title row, so a missing cell reads as empty text.
        const auto cell = [&](int c) { return c < int(cells.size()) ? cells[size_t(c)].toString().trimmed() : QString(); };
        const QString subject = cell(subjectColumn);
        // A row without a subject is skipped even when it has an amount.
        if (subject.isEmpty()) return true;
        // Thousands separators are dropped before parsing: "1,250.50" becomes "1250.50". A blank
        // amount counts as zero.
        const QString typed = cell(amountColumn).remove(u',');
        const auto amount = typed.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(typed);
        if (!amount) throw Exception(QStringLiteral("第%1行的预算金额“%2”不是数字。").arg(row + 1).arg(cell(amountColumn)));
        out.push_back({row + 1, subject, *amount});
        return true;
    });
    return out;
}

} // namespace orvia::modules::budgets
