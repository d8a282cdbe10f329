#pragma once
// "我的基础": the basic-setting objects of one system, one module per
// sub-system (or one for the system itself), under the system's name, with
// the operator rights view over them ("权限查看").

#include "app/desktop/TReportPanelForm.h"

class QLabel;
class QMenu;
class QToolButton;

namespace orvia {

class TBasePanelForm : public TReportPanelForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBasePanelForm(QWidget* parent = nullptr);

    // The plane menu's entry: the system's objects (first call only).
    void ShowSystemBase(const TMenuData& menu, const QString& sysNo);
    QString BaseSysNo() const { return m_baseSysNo; }
    // The objects shown.
    QList<int> ShownObjects() const;
    // "权限查看": the operator rights view over the shown objects, modally.
    void ActQxLookExecute();

    QWidget* PanelLabel;
    QLabel* LabCaption;
    QToolButton* FLookQX;
    QMenu* FHelpMenu;

protected:
    std::vector<TMenuEntry> FilterObjects(const QString& groupNo) override;

private:
    QString m_baseSysNo;
};

} // namespace orvia
