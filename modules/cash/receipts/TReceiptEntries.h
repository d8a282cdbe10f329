#pragma once
// The open current-account entries of a receipt's payer (the panel below the
// receipt while it is entered): the entries of the payer's sales bills in the
// receiving company, of the receipt's current-account type when it has one,
// that no other bill settled, no adjustment took and no closed verification
// holds. The user ticks the entries the receipt settles; a ticked bill takes
// its linked bills (a delivery and its return) and its verification group
// along, entries of two current-account types are not settled together, and
// the receipt takes the signed total of the ticked entries and the
// department and employee they share.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Currency.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QFrame;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TDataSource;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::cash {

class TReceiptEntries : public QObject {
public:
    explicit TReceiptEntries(QWidget* parent);
    ~TReceiptEntries() override;

    QFrame* Panel2() const { return m_panel; }
    TDBGrid* GridWL() const { return m_grid; }
    TADODataSet datasetWL;

    // Whose entries: the receipt's company, payer type and payer, its
    // current-account type (empty: any) and number (its own entries stay listed).
    struct Owner {
        QString company, partyType, party, type, receiptNo;
        bool none = false; // a receipt generated from a company's payment settles nothing
    };
    // Reads the entries and ticks again those of `keep` (CANo values) that are
    // still listed; whether there are any.
    bool Load(TADOConnection& connection, const Owner& owner, const QStringList& keep);
    void Close();
    bool HasRows() const;

    QStringList Ticked() const;
    // The ticked CANo values each in single quotes, comma separated.
    QString TickedList() const;
    // The numbers of the ticked entries' bills, comma separated.
    QString TickedBills() const;
    void Tick(const QStringList& keys);
    // Only the entries of the contract show (empty: all).
    void ShowContract(const QString& contractNo);

    // The ticked entries' signed total and the department and employee they all share (empty when they differ).
    struct Totals {
        int count = 0;
        Currency sum;
        QString deptNo, empNo;
    };
    Totals Sum();

    // The current-account type the first ticked entry set (cleared with a new receipt).
    QString FirstType;
    // A ticked entry of another type than the first ticked one: the form says so; the entry is unticked.
    std::function<void()> RefuseType;
    // The type the ticked entries have, for the receipt.
    std::function<void(const QString& type)> TypeChosen;
    // After a tick changed the choice.
    std::function<void()> Changed;

private:
    void cellClicked(const QString& field);
    void toggleGroup(const QString& verification, bool on);
    int column(const char* name) const;

    QFrame* m_panel = nullptr;
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_choice;
};

} // namespace orvia::modules::cash
