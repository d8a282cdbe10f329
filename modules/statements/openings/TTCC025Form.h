#pragma once
// "辅助核算项目期初录入": a company's opening balances per auxiliary item and
// subject kept by item. "修改" starts on the stored month (a first entry on
// the month after the last closed one); the leaves' debit and credit are
// typed, the subjects above follow; "保存" replaces the company's item
// openings as one, and a refusal leaves the entry as typed.

#include "framework/forms/TvqRootForm.h"
#include "modules/statements/openings/TTCC025Rule.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QSet>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QPushButton;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::statements {

class TTCC025Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC025Form(QWidget* parent = nullptr);
    ~TTCC025Form() override;

    TClientDataSet Rows;
    TDBGrid* MasterGrid = nullptr;
    TvqLookUpComboBox2* ComNoBox = nullptr;
    QDateEdit* YearMonth = nullptr;
    QLabel* VYearMonth = nullptr;
    QLabel* VWorkOutMan = nullptr;
    // "核算项目:": the item whose rows, and those of the items below it, are shown; none shows all.
    TvqLookUpComboBox2* ProjectTree = nullptr;
    QPushButton* btnExport = nullptr;

    // The company's items and subjects with their stored openings.
    void LoadCompany(const QString& comNo);
    // "修改": false with the message shown when the company has nothing to enter.
    bool Edit();
    // "保存": false with the message shown when refused; the entry then stays as typed.
    bool Post();
    // "取消": the stored openings again.
    void Cancel();
    bool Editing() const { return m_editing; }
    // The grid's rows narrowed to the chosen item and those below it; the footer follows.
    void ApplyFilter();
    // The footer's texts of a column ("合计" under the first, the leaves' debit and credit, the
    // balance with its side).
    QString FooterText(const QString& field) const;
    // "导出": the grid to a file the user names.
    void Export();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setEditing(bool on);
    void showTotals();
    void nextEditableColumn();
    QSet<QString> m_shownItems; // empty: every item
    Event<TDataSet&, bool&>::Connection m_filterLink;
    std::unique_ptr<TTCC025Rule> m_rule;
    std::vector<Event<TField&>::Connection> m_links;
    QString m_company;
    bool m_editing = false;
    bool m_rolling = false;
    QPushButton *m_edit = nullptr, *m_save = nullptr, *m_cancel = nullptr;
};

} // namespace orvia::modules::statements
