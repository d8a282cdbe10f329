#pragma once
// "查看差旅标准": the travel standards a claimant may look up, laid out as a
// cross table. One lookup holding exactly one value fixes the layout (an
// employee: cities by receipt types; a receipt type: employees by cities; a
// city: employees by receipt types) and only the standards of that key are
// read; the other lookups narrow the rows and columns. Behind it the
// operator's own standards (cities by receipt types) are built as well.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::expenses {

class TTCA021ViewForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA021ViewForm(TADOConnection& connection, const QString& operatorEmpNo, QWidget* parent = nullptr);
    ~TTCA021ViewForm() override;

    // The claimant's view: the employee put in the employee lookup, both tables built, shown modally
    // unless `run` answers it.
    int ShowForEmployee(const QString& empNo, const std::function<int(TTCA021ViewForm&)>& run = {});

    TvqLookUpComboBox2* CBoxBill = nullptr;
    TvqLookUpComboBox2* CBoxCity = nullptr;
    TvqLookUpComboBox2* CBoxEmp = nullptr;
    // The cross tables: a hidden key, the row's name, one "F" + key column per column item.
    TDataSet StandardTable;
    TDataSet MyStandardTable;
    TDBGrid* StandardGrid() const { return m_grid; }
    QLabel* MyHeader() const { return m_myHeader; }

    // 0 no fixed key (empty cells), 1 by receipt type, 2 by employee, 3 by city; 4 is the operator's own.
    int ChooseStandardLayout(bool pageChanging = false);
    int Layout() const { return m_layout; }
    void BuildStandardTable();

private:
    // A row or column of the table: its key, its name and its level (an employee's expense level, a city's
    // city level; a receipt type is its own).
    struct Item {
        QString key, name, level;
    };
    // What a lookup holds: its one value, or its several.
    static QStringList chosen(const TvqLookUpComboBox2& box);
    std::vector<Item> filtered(const std::vector<Item>& all, const QStringList& keys) const;
    // Fills `table` for the layout, the fixed key and the row and column items.
    void build(TDataSet& table, TDBGrid& grid, int layout, const QString& fixedKey, const std::vector<Item>& rows,
               const std::vector<Item>& columns);
    void buildMine();

    TADOConnection& m_connection;
    QString m_operatorEmpNo;
    int m_layout = 0;
    bool m_building = false;
    std::vector<Item> m_bills, m_employees, m_cities;
    TDBGrid* m_grid = nullptr;
    TDBGrid* m_myGrid = nullptr;
    QWidget* m_myPage = nullptr;
    QLabel* m_myHeader = nullptr;
};

} // namespace orvia::modules::expenses
