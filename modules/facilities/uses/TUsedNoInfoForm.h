#pragma once
// "详细信息": the use history of one use number, every use that ever named
// it with its user and period, by use bill. It writes nothing.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

namespace orvia {
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::facilities {

class TUsedNoInfoForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TUsedNoInfoForm(QWidget* parent = nullptr);
    ~TUsedNoInfoForm() override;

    QString DetailUsedNoNo;
    // Reads the history of DetailUsedNoNo (the show does too).
    void ReadHistory();
    TADODataSet History;

protected:
    void FormShow() override;

private:
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::facilities
