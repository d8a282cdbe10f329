#pragma once
// "进销存系统配置": the account set's purchase-sales-inventory options, each a
// group of choices stored as a configuration text and set on its own
// ("设置", then "确定" or "取消"), and the business affairs of the product,
// moved between in use and stopped in memory and written back together.

#include "framework/forms/TvqStandardForm.h"

#include <vector>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace orvia::modules::system {

class TPsiOptionGroup;

class TTAS065Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS065Form(QWidget* parent = nullptr);

    // The option group of that object name ("GroupBox9" ...), or none.
    TPsiOptionGroup* Group(const QString& name) const;
    QTabWidget* Pages = nullptr;
    QTextEdit* DepotMemo = nullptr;
    QPushButton* btnDepotSet = nullptr;
    QPushButton* btnExit = nullptr;

    // The affairs: in use, stopped, and the systems of the product.
    QListWidget* StartAffair = nullptr;
    QListWidget* StopAffair = nullptr;
    QListWidget* SystemList = nullptr;
    QPushButton* btnAffairSet = nullptr; // 设置 / 取消
    QPushButton* btnAffairOk = nullptr;
    QPushButton* btnUseAll = nullptr;
    QPushButton* btnUse = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnStopAll = nullptr;
    // Moves the current affair (or all) of one list to the other; in memory only.
    void MoveAffairs(bool toUse, bool all);
    // "确定" of the affairs: the changed states in one transaction; true when saved.
    bool SaveAffairs();
    void CancelAffairs();
    // Reads the affairs and the memo again.
    void ReloadAffairs();
    void RefreshDepotMemo();

protected:
    void FormShow() override;

private:
    struct Affair {
        QString no, name;
        bool inUse = false, stored = false;
    };
    void buildGroups(QWidget* page);
    void buildAffairs(QWidget* page);
    bool pageShown();
    void fillAffairLists();
    void setAffairEditing(bool on);
    void updateMoveButtons();

    std::vector<TPsiOptionGroup*> m_groups;
    std::vector<Affair> m_affairs;
    bool m_affairEditing = false;
};

} // namespace orvia::modules::system
