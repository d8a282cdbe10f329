#pragma once
// "发票选择窗": the invoices that cover the ticked sales of a verification.
// Unused invoices of the company's books are moved into the chosen list, each
// proposed with what is still to be covered and today's date; the
// verification's date and remark go below. OK checks the choice and closes;
// the window writes nothing, the verification form saves what it chose.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QTimer;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TDataSource;
class TDateEdit;
class TvqDM;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB006InputRule;

class TTBB006_2NewDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBB006_2NewDialog(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TTBB006_2NewDialog() override;

    // Before each showing: the company's books and unused invoices, the
    // verification's header and invoices (a new one: today, none chosen).
    void PrepareChoice(TTBB006InputRule* rule, const QString& company, Currency salesAmount, const QStringList& ticked,
                       const QString& companyName);

    TADODataSet DataSetBook, DataSetUnSel, DataSetSel, DataSetMaster;
    QLabel* LabelCom() const { return m_labelCom; }
    QLabel* LabelSelSum() const { return m_labelSum; }
    QLineEdit* QInvBookNo() const { return m_qBook; }
    QLineEdit* QInvNo() const { return m_qInvNo; }
    // The date "下填" writes into the chosen rows.
    TDateEdit* MakeOutDt() const { return m_fillDate; }
    TDBGrid* GridBook() const { return m_gridBook; }
    TDBGrid* GridUnSel() const { return m_gridUnSel; }
    TDBGrid* GridSel() const { return m_gridSel; }
    QTimer* TimerFilter() const { return m_timer; }
    TAction *ActSelectOne = nullptr, *ActDeleteOne = nullptr, *ActOk = nullptr, *ActFillDown = nullptr;

    const QString& VerifyNo() const { return m_verifyNo; }
    // The sales amount less the chosen invoices.
    Currency Difference() const { return m_difference; }

    void SelectOne();
    void DeleteOne();
    void FillDown();
    // The checks of OK; true when the window may close with OK.
    bool CheckChoice();
    // The typed numbers narrow the books and the candidates (the timer's work).
    void FilterTyped();

private:
    void loadHeader();
    void loadCandidates();
    void loadBooks(const QString& typedInvoice);
    void loadChosen();
    void filterCandidates(const QString& book);
    void renumberChosen();
    void updateTotals();
    void openOn(TADODataSet& rows, const QString& text, const std::vector<std::pair<QString, Variant>>& args);

    TTBB006InputRule* m_rule = nullptr;
    QString m_company, m_verifyNo = QStringLiteral("0");
    // The book whose candidates are shown; empty: every book.
    QString m_book;
    QStringList m_ticked;
    Currency m_sales, m_difference;
    TActionList* m_actions = nullptr;
    TDataSource *m_srcBook = nullptr, *m_srcUnSel = nullptr, *m_srcSel = nullptr;
    TDBGrid *m_gridBook = nullptr, *m_gridUnSel = nullptr, *m_gridSel = nullptr;
    QLabel *m_labelCom = nullptr, *m_labelSum = nullptr;
    QLineEdit *m_qBook = nullptr, *m_qInvNo = nullptr, *m_memo = nullptr;
    TDateEdit *m_fillDate = nullptr, *m_day = nullptr;
    QTimer* m_timer = nullptr;
    bool m_loading = false;
};

} // namespace orvia::modules::sales
