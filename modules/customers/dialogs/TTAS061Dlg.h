#pragma once
// "外部单位修改日志查询窗": the renames of one unit (or of every unit), each
// with its former and its present name, the operator and the date; the name
// box narrows the list to the entries whose former or present name holds
// the text, and "查看全部" shows the renames of all external units.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::customers {

class TTAS061Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TTAS061Dlg(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTAS061Dlg() override;

    // -1 every kind; 2 external units.
    int LogType = -1;
    QString UnitNo;
    TADODataSet VAS061DataSet;
    TDBGrid* TAS061Grid = nullptr;
    QLabel* labCAUnitNm = nullptr;
    QLineEdit* EditCAUnitNm = nullptr;
    QPushButton* BtnShowAll = nullptr;
    // Reads the log under the type and unit.
    void Reload();
    // The former names of one external unit (no name box).
    void ShowFor(const QString& unitNo);
    // The log of every unit in a second dialog (made once); tests answer it here.
    void BtnShowAllClick();
    std::function<void(TTAS061Dlg&)> runAllDialog;
    TTAS061Dlg* AllDialog() const { return m_all.get(); }

private:
    void applyNameFilter();
    TADOConnection& m_connection;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TTAS061Dlg> m_all;
};

} // namespace orvia::modules::customers
