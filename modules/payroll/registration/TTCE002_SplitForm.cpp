/*
 * Edits the split of one income row in a grid and hands the finished pieces to SaveIncomeSplit.
 * LoadIncomeRow has to succeed before anything is added or saved, since it sets the row's id, its
 * whole amount, and the company and month new pieces start from. The grid is the only store of the
 * pieces: amounts are cell text, company and month sit in cell widgets, and Save reads them all
 * back from there. Loading and appending raise filling_ around their cell writes, so that the
 * cellChanged handler skips them.
 */
#include "modules/payroll/registration/TTCE002_SplitForm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::payroll {

namespace {

// The order has to match the header labels and the column count set in the constructor, because
// cells are addressed by these values.
enum Column { RowNoColumn, CompanyColumn, MonthColumn, AmountColumn, StateColumn };
// The piece's IncomeID and grant state ride on its row-number cell.
constexpr int IdRole = Qt::UserRole, GrantedRole = Qt::UserRole + 1;

} // namespace

TTCE002_SplitForm::TTCE002_SplitForm(TADOConnection& connection, const QDate& today, QWidget* parent)
    : QDialog(parent), connection_(connection), today_(today)
{
    setObjectName(QStringLiteral("TCE002_SplitForm"));
    setWindowTitle(QStringLiteral("收入拆分窗"));
    resize(620, 400);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    auto* employee = new QLineEdit(this);
    // LoadIncomeRow finds this field and IncomeSum by object name and uses the result unchecked,
    // so a renamed one would be a null pointer there.
    employee->setObjectName(QStringLiteral("IncomeManNo"));
    employee->setEnabled(false);
    auto* amount = new QLineEdit(this);
    amount->setObjectName(QStringLiteral("IncomeSum"));
    amount->setEnabled(false);
    head->addRow(QStringLiteral("收入人:"), employee);
    head->addRow(QStringLiteral("收入金额:"), amount);
    layout->addLayout(head);
    Rows = new QTableWidget(this);
    Rows->setObjectName(QStringLiteral("GridSplit"));
    Rows->setColumnCount(5);
    Rows->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("发放公司"), QStringLiteral("发放月份"), QStringLiteral("收入金额"),
                                     QStringLiteral("发放状态")});
    Rows->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Rows);
    // Setting an item from code emits cellChanged just as typing does, which is why addRow runs
    // with filling_ raised.
    connect(Rows, &QTableWidget::cellChanged, this, &TTCE002_SplitForm::amountTyped);
    auto* buttons = new QHBoxLayout;
    btnAppend = new QPushButton(QStringLiteral("新增"), this);
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnSave = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnAppend);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(btnAppend, &QPushButton::clicked, this, &TTCE002_SplitForm::AppendPiece);
    connect(btnDelete, &QPushButton::clicked, this, &TTCE002_SplitForm::DeletePiece);
    connect(btnSave, &QPushButton::clicked, this, &TTCE002_SplitForm::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Read once for the life of the dialog; addRow copies the list into each piece's combo. The
    // numbers are trimmed so that findData can match them with the trimmed company numbers of the
    // rows.
    auto companies = bills::openRows(connection_, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next())
        companies_.push_back({companies->Fields(0).AsString().trimmed(), companies->Fields(1).AsString().trimmed()});
}

bool TTCE002_SplitForm::LoadIncomeRow(const QString& incomeId)
{
    // A row marked 'F' is itself a piece and cannot be split again. ISNULL is needed because a
    // NULL mark compared with 'F' is not true in SQL and would drop an unsplit row.
    auto source = bills::openRows(connection_, QStringLiteral("SELECT IncomeManNm, IncomeSum, GrantComNo, GrantDt FROM VCE002_3 WHERE IncomeID = :Id "
                                                              "AND ISNULL(SplitMark, '') <> 'F'"),
                                  {{QStringLiteral("Id"), Variant(incomeId)}});
    // Returns before any member is changed, so a failed load leaves the earlier state in place.
    if (source->IsEmpty()) return false;
    incomeId_ = incomeId;
    whole_ = source->Fields(1).AsCurrency();
    company_ = source->Fields(2).AsString().trimmed();
    // An income row without a grant date proposes the month of the day given to the constructor.
    month_ = source->Fields(3).IsNull() ? today_ : source->Fields(3).AsDateTime().date();
    findChild<QLineEdit*>(QStringLiteral("IncomeManNo"))->setText(source->Fields(0).AsString().trimmed());
    findChild<QLineEdit*>(QStringLiteral("IncomeSum"))->setText(whole_.toString());
    filling_ = true;
    // Emptied first, so that loading again replaces the pieces instead of adding to them.
    Rows->setRowCount(0);
    auto pieces = bills::openRows(connection_, QStringLiteral("SELECT IncomeID, GrantComNo, GrantDt, IncomeSum, GrantState FROM TCE002 "
                                                              "WHERE SplitIncomeID = :Id AND SplitMark = 'F' ORDER BY RowNo, IncomeID"),
                                  {{QStringLiteral("Id"), Variant(incomeId)}});
    for (pieces->First(); !pieces->Eof(); pieces->Next())
        addRow(pieces->Fields(0).AsString().trimmed(), pieces->Fields(1).AsString().trimmed(), pieces->Fields(2).AsDateTime().date(),
               pieces->Fields(3).AsCurrency(), pieces->Fields(4).AsBoolean());
    filling_ = false;
    // With no pieces stored nothing is assigned yet, so the appended piece carries the whole
    // amount.
    if (Rows->rowCount() == 0) AppendPiece();
    return true;
}

// Appends one piece at the end. Callers raise filling_ around it, and AppendPiece passes an empty
// incomeId for a piece not stored yet. A granted piece has its company, month and amount locked
// against editing.
void TTCE002_SplitForm::addRow(const QString& incomeId, const QString& company, const QDate& month, const Currency& amount, bool granted)
{
    const int r = Rows->rowCount();
    Rows->insertRow(r);
    auto* no = new QTableWidgetItem(QString::number(r + 1));
    no->setFlags(Qt::ItemIsEnabled);
    no->setData(IdRole, incomeId);
    no->setData(GrantedRole, granted);
    Rows->setItem(r, RowNoColumn, no);
    auto* companies = new QComboBox(Rows);
    for (const auto& [number, name] : companies_) companies->addItem(name, number);
    // A company missing from the list gives index -1 and leaves the combo without a choice; Save
    // then refuses the piece for its empty company.
    companies->setCurrentIndex(companies->findData(company));
    companies->setEnabled(!granted);
    Rows->setCellWidget(r, CompanyColumn, companies);
    auto* months = new QDateEdit(month, Rows);
    months->setDisplayFormat(QStringLiteral("yyyy-MM"));
    months->setEnabled(!granted);
    Rows->setCellWidget(r, MonthColumn, months);
    auto* sum = new QTableWidgetItem(amount.toString());
    if (granted) sum->setFlags(Qt::ItemIsEnabled);
    Rows->setItem(r, AmountColumn, sum);
    auto* state = new QTableWidgetItem(granted ? QStringLiteral("已发放") : QStringLiteral("未发放"));
    state->setFlags(Qt::ItemIsEnabled);
    Rows->setItem(r, StateColumn, state);
}

// Text that does not parse counts as zero, as does a missing cell, so sums never fail on
// half-typed input and Save refuses such a piece as a zero amount.
Currency TTCE002_SplitForm::amountAt(int row) const
{
    const QTableWidgetItem* item = Rows->item(row, AmountColumn);
    return item ? Currency::parse(item->text().trimmed()).value_or(Currency()) : Currency();
}

// The new piece proposes what the others leave of the row's amount.
void TTCE002_SplitForm::AppendPiece()
{
    // For a whole amount of 1000 with pieces of 300 and 200, assigned is 500 and the new piece
    // proposes the other 500.
    Currency assigned;
    for (int r = 0; r < Rows->rowCount(); ++r) assigned += amountAt(r);
    filling_ = true;
    addRow(QString(), company_, month_, whole_ - assigned, false);
    filling_ = false;
    Rows->setCurrentCell(Rows->rowCount() - 1, AmountColumn);
}

// Takes the piece out of the grid only; the database is not touched until Save passes on the
// remaining list.
void TTCE002_SplitForm::DeletePiece()
{
    const int r = Rows->currentRow();
    if (r < 0) return;
    if (Rows->item(r, RowNoColumn)->data(GrantedRole).toBool()) {
        messageBox(this, QStringLiteral("当前记录已发放,不能删除！"), captionHint());
        return;
    }
    Rows->removeRow(r);
    // Numbers have to run from 1 without gaps after a removal. Only the text changes, so the id
    // and grant state on the same cell stay with their piece.
    for (int i = 0; i < Rows->rowCount(); ++i) Rows->item(i, RowNoColumn)->setText(QString::number(i + 1));
}

// Answers edits of the amount column only. A typed -5 is reported and becomes 0, which Save in
// turn refuses until a real amount is entered.
void TTCE002_SplitForm::amountTyped(int row, int column)
{
    if (filling_ || column != AmountColumn) return;
    if (amountAt(row) < Currency()) {
        messageBox(this, QStringLiteral("拆分金额不能小于0"), captionHint());
        filling_ = true;
        Rows->item(row, column)->setText(QStringLiteral("0"));
        filling_ = false;
    }
}

int TTCE002_SplitForm::PieceCount() const { return Rows->rowCount(); }

// The row must exist. filling_ stays down, so a negative amount is caught by amountTyped just like
// one typed by hand.
void TTCE002_SplitForm::SetPiece(int row, const QString& company, const QDate& month, const QString& amount)
{
    auto* companies = qobject_cast<QComboBox*>(Rows->cellWidget(row, CompanyColumn));
    companies->setCurrentIndex(companies->findData(company));
    qobject_cast<QDateEdit*>(Rows->cellWidget(row, MonthColumn))->setDate(month);
    Rows->item(row, AmountColumn)->setText(amount);
}

QString TTCE002_SplitForm::Piece(int row) const
{
    return qobject_cast<QComboBox*>(Rows->cellWidget(row, CompanyColumn))->currentData().toString() + u'|' +
           qobject_cast<QDateEdit*>(Rows->cellWidget(row, MonthColumn))->date().toString(QStringLiteral("yyyy-MM")) + u'|' + amountAt(row).toString();
}

// Checks row by row and stops at the first refusal, so nothing reaches the database unless the
// whole list passes.
void TTCE002_SplitForm::Save()
{
    QList<IncomePiece> pieces;
    QSet<QString> seen;
    Currency total;
    for (int r = 0; r < Rows->rowCount(); ++r) {
        // Makes the row under check the current one, so that a refusal leaves the user on the
        // piece it is about.
        Rows->setCurrentCell(r, AmountColumn);
        const QString text = Rows->item(r, AmountColumn)->text().trimmed();
        const QString company = qobject_cast<QComboBox*>(Rows->cellWidget(r, CompanyColumn))->currentData().toString();
        const QDate day = qobject_cast<QDateEdit*>(Rows->cellWidget(r, MonthColumn))->date();
        // Reduced to the first of the month, because the editor shows no day: the 5th and the 28th
        // of March for one company are the same month and count as a duplicate.
        const QDate month(day.year(), day.month(), 1);
        QString refusal;
        // Empty text has to be tested before zero, since amountAt reads both as zero and the user
        // would get the wrong message.
        if (text.isEmpty()) refusal = QStringLiteral("金额不能空值！");
        else if (amountAt(r) == Currency()) refusal = QStringLiteral("金额不能为零！");
        else if (company.isEmpty()) refusal = QStringLiteral("发放公司不能为空值！");
        else if (seen.contains(company + month.toString(Qt::ISODate))) refusal = QStringLiteral("存在发放公司、发放日期重复的记录！");
        if (!refusal.isEmpty()) {
            messageBox(this, refusal, captionHint());
            return;
        }
        seen.insert(company + month.toString(Qt::ISODate));
        total += amountAt(r);
        pieces.push_back({Rows->item(r, RowNoColumn)->data(IdRole).toString(), company, month, amountAt(r)});
    }
    // Can only be judged after the loop. Pieces of 600 and 300 for an amount of 1000 are refused,
    // while an empty list skips the check, so that a split can be saved with all its pieces
    // deleted.
    if (!pieces.isEmpty() && total != whole_) {
        messageBox(this, QStringLiteral("当前拆分合计不等于收入金额！"), captionHint());
        return;
    }
    // A save the server refuses keeps the dialog open with what was typed.
    const QString refusal = SaveIncomeSplit(connection_, incomeId_, pieces);
    if (!refusal.isEmpty()) {
        messageBox(this, refusal, captionHint());
        return;
    }
    accept();
}

} // namespace orvia::modules::payroll
