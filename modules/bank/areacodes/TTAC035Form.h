#pragma once
// "工行地区编码设置": the bank's area codes, found by code (or by province and
// city), and "导入" of the bank's area-code file, which replaces them all
// after asking when there are codes already.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TActionList;
class TDataSource;
class TDBGrid;
}

namespace orvia::modules::bank {

class TTAC035Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC035Form(QWidget* parent = nullptr);
    ~TTAC035Form() override;

    TADODataSet datasetResult;
    TActionList* AreaActions = nullptr;
    QLineEdit* Area = nullptr;
    QLineEdit* Province = nullptr;
    QLineEdit* City = nullptr;
    // The file the open dialog gives (empty: cancelled).
    std::function<QString()> ChooseOpenPath;

    void Query();

protected:
    void FormShow() override;

private:
    void importFile();

    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::bank
