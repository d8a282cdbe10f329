#pragma once
// The help centre's page of one object, as sections of clickable items in a
// column 950 pixels wide: what it is for, its flow chart (bills), its
// operations, fields, configurable functions, the must-know documents of its
// object type and its user-defined reports (reports). A click on an item
// opens the object help window on it; "关联流程" opens the flow centre on
// the object. One class serves the three pages of the help centre (bill,
// report and base data), which differ in their sections.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpItems.h"
#include "modules/help/HelpLabelLayout.h"

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvia {
class TObjectFlowViewForm;
namespace flow {
class TphElement;
}
}

namespace orvia::help {

class TFlowCenterForm;
class THelpLabel;
class TVqHelpObjectForm;

// The navigation event of the help pages: kind (0 home, 1 system, 2 object,
// 3 by name), code, name.
using TNavigateEvent = std::function<void(int kind, const QString& code, const QString& name)>;

class TVqHelpObjectPage : public TvqRootForm {
    Q_OBJECT
public:
    enum PageKind { BillPage = 1, ReportPage = 2, BasePage = 3 };

    TVqHelpObjectPage(PageKind variant, QWidget* parent);

    void ShowObjectPage(const QString& objectNo, const QString& title);
    void SetNavigateEvent(TNavigateEvent event) { m_navigate = std::move(event); }
    PageKind PageVariant() const { return m_variant; }

    // The start page of the object help window for a label's class and type.
    int StartPageOf(const QString& classCode, const QString& typeCode) const;
    // A click on an item: the object help window on it.
    void LabelClick(THelpLabel* label);
    // "(查看通用操作)": the object help on its common operations.
    void LabelTYCZClick();
    // "关联流程": the flow centre of the product on the object.
    void ReleLabelClick();
    // A double click on an element of the bill's flow chart: an object opens
    // its page (after asking when it is not in use), an operation its help.
    void FlowElementClick(flow::TphElement* element);

    QLabel* PanelTitle = nullptr;
    QPushButton* BtnRele = nullptr;
    QLabel* LabelTYCZ = nullptr;
    QWidget* PanelBtn = nullptr; // the page's buttons, moved into the help centre's bar
    // The section of that name ("PanelYT", "PanelFlow", "PanelCZ", "PanelZD",
    // "PanelGN", "PanelYZYH", "PanelGL", "PanelZDY"), or none.
    QWidget* Section(const QString& name) const;
    // The item labels of a section.
    QList<THelpLabel*> SectionLabels(const QString& name) const;
    TObjectFlowViewForm* FlowForm() const { return m_flow; }
    const THelpItems& Items() const { return m_items; }

protected:
    // Shows the filled object help window; modal here.
    virtual void ShowHelpWindow(TVqHelpObjectForm& window);
    // Shows the filled flow centre; modal here.
    virtual void ShowFlowCenter(TFlowCenterForm& centre);

private:
    struct SectionParts {
        QWidget* panel = nullptr;
        QWidget* items = nullptr;
        QLabel* text = nullptr;
    };
    SectionParts addSection(const QString& name, const QString& heading);
    void layoutSection(const QString& name, const QList<THelpLabelRow>& rows);
    void layoutPage();
    QString productNo() const;

    PageKind m_variant;
    QString m_objectNo;
    QString m_title;
    int m_objectType = 0;
    THelpItems m_items;
    TNavigateEvent m_navigate;
    QWidget* m_column = nullptr;
    QVBoxLayout* m_columnLayout = nullptr;
    QHash<QString, SectionParts> m_sections;
    TVqHelpObjectForm* m_helpWindow = nullptr;
    TVqHelpObjectForm* m_operationWindow = nullptr;
    QList<THelpLabelRow> m_relatedReports;
    TObjectFlowViewForm* m_flow = nullptr;
};

} // namespace orvia::help
