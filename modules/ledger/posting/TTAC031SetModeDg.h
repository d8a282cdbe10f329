#pragma once
// "出账模式设置": the posting mode of one mode key, by bill ("按单据出账") or by
// detail ("按明细出账"; for fund bills "按公司账户", by company account). The
// template window names the key, shows the dialog and writes the five modes
// back when it closes with "确定".

#include "framework/forms/TvqDialog.h"

#include <map>

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace orvia::modules::ledger {

class TTAC031SetModeDg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC031SetModeDg(QWidget* parent = nullptr);

    // Shows the group of that key ("TBC001", "TBC003", "TBC003_4", "ZJCZ", "TBC028") only.
    void ShowKind(const QString& key);
    // The chosen item of a key: "0" or "1"; empty for any other key.
    QString GetMode(const QString& key) const;
    // Chooses an item of a key's group (as a click does).
    void SetMode(const QString& key, const QString& mode);
    // Reads the five modes of the account set into the groups.
    void LoadModes();

private:
    struct Group {
        QLabel* label;
        QRadioButton* byBill;
        QRadioButton* byDetail;
    };
    std::map<QString, Group> m_groups;
};

} // namespace orvia::modules::ledger
