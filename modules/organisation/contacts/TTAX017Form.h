#pragma once
// "员工通讯录": every employee a row, every communication kind a column. "设置"
// enters one employee's records in a dialog of one row a kind; "查询" finds
// an employee; the staff filter shows those in service, all or the former
// ones; "导出" writes the sheet as a SYLK file in the temporary folder and
// hands it to the desktop.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <functional>

class QButtonGroup;
class QLabel;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::organisation {

class TTAX017Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX017Form(QWidget* parent = nullptr);
    ~TTAX017Form() override;

    TClientDataSet DataSetCommu;  // the sheet
    TClientDataSet DataSetAppend; // one employee's entry rows, one a kind
    TADODataSet DataSetTAX019, DataSetTAX017, DataSetTAF074;
    TvqLookUpComboBox2* qEmpNo = nullptr;
    TvqLookUpComboBox2* AppEmpNo = nullptr;
    TDBGrid* GridAppend = nullptr;
    QButtonGroup* GroupEmpNo = nullptr;
    QLabel* LabelQEmp = nullptr;
    QLabel* LabelAppEmp = nullptr;

    void ReloadAddressBook();
    void LoadEmployeeContacts(const QString& empNo);
    // 1 in service, 2 all, 3 former employees.
    void SetStaffFilter(int mode);
    int StaffFilter() const { return m_staffMode; }
    QString BuildEmployeeFilter();
    const QString& EditingEmployee() const { return m_editingEmpNo; }
    // The sheet of this employee alone, as the employee forms show it: the
    // staff filter, the query and the employee choice out of the way.
    void NarrowTo(const QString& empNo);
    // Makes the employee the one being edited and loads his rows.
    void ChooseEmployee(const QString& empNo);

    // "导出": the file written (also handed to OpenExport, the desktop's program by default).
    QString ExportAddressBook();
    std::function<void(const QString&)> OpenExport;
    // The visible columns of the grid as a SYLK sheet, the file made anew.
    static void WriteSylk(TDBGrid& grid, const QString& fileName);

protected:
    QString GetViewName() override { return QStringLiteral("VAX017_1"); }
    TSqlCondition GetQueryCondition() const override { return TSqlCondition(); }
    void SetFormState(uint8_t state) override;
    void FormShow() override;
    void DoAppend() override;
    void DoEdit() override { DoAppend(); }
    void DoPost() override;
    void ShowRecordCount() override {}

private:
    void buildCommuColumns();
    void showSheet();
    void fillAddressBook();
    void locateEmployee(const QString& empNo);
    int m_staffMode = 0;
    QString m_only; // the one employee shown, or empty
    bool m_filling = false;
    QString m_editingEmpNo;
    std::vector<Event<TDataSet&>::Connection> m_events;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::organisation
