#pragma once
// The base of every form of the program: the data module, rights and object
// number its opener hands over; the one look of every control with the single
// quote refused in data-aware edits (LoadUI); the font size of the user's
// settings; message boxes, phrases and date texts in the installation's own
// terms; the operator's grid layouts; the function configuration applied on
// the first show; the progress window of the rules that work for it; the
// chain that keeps the newest shown window on top.
//
// Windows keep the window system's frame and caption, so the title panel is
// made (its texts and help buttons are read by heirs) but stays hidden; the
// skinned root form draws its own.

#include "framework/forms/RuleOwner.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/ui/Form.h"
#include "platform/ui/grid/GridEx.h"
#include "platform/interfaces/Rights.h"

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>
#include <vector>

class QLineEdit;

namespace orvia {

class TADOConnection;
class TDataSet;
class TDBGrid;
class TTitlePanel;
class TvqDM;
class TvqRootForm;
class TDatasetTranslation;

// The function configuration: hides what the switched-off functions of the
// installation would show (pages, controls, grid fields, actions) on a form.
class IFunctionConfig {
public:
    virtual ~IFunctionConfig() = default;
    virtual void ApplyFunctionConfig(TvqRootForm& form, TADOConnection& connection) = 0;
};
// The program's configuration (none until the configuration library sets one).
void SetFunctionConfig(std::shared_ptr<IFunctionConfig> config);
IFunctionConfig* functionConfig();

class TvqRootForm : public TForm, public IRuleOwner {
    Q_OBJECT
public:
    explicit TvqRootForm(QWidget* parent = nullptr);
    ~TvqRootForm() override;

    // Handed over by the opener.
    TvqDM* DataModule() const { return m_dataModule; }
    void setDataModule(TvqDM* dm) { m_dataModule = dm; }
    int ObjectNo = 0;
    QString CustomObjectNo;
    // The operator's rights interface (shared with the data module).
    std::shared_ptr<class TPermission> Permission;
    // The operator's rights on this form's object; the form keeps them.
    void TakeRights(std::unique_ptr<IRights> rights);
    virtual void SetCustomObjectNo(const QString& text) { CustomObjectNo = text; }
    // The object the operator's lookup restrictions are read for.
    virtual int LeashObjectNo() const { return ObjectNo; }

    TTitlePanel* TitlePanel() const { return m_titlePanel; }

    // Messages, phrases and date texts. Kinds: 0 own box, 1 plain box, 2 own
    // box without pictures; any other kind shows nothing and answers 0.
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int kind = 0,
                   const QString& buttonCaptions = {});
    int AppMessageBox(const QString& text, const QString& caption, unsigned flags, int kind = 0,
                      const QString& buttonCaptions = {});
    void ShowMessage(const QString& text, int kind = 0);
    // The phrase of the account set in the installation's terms; the number
    // itself when the phrase is missing (or there is no data module).
    QString GetPhrase(const Variant& phraseNo) const;
    // The phrase of the number, or the form's own text where the table has none.
    QString PhraseOr(int phraseNo, const QString& fallback) const;
    // A failed operation's box text: phrase 1001 ("操作失败："), a line break
    // and what went wrong; every failure box of the forms reads this way.
    QString FailedOperationText(const QString& reason) const;
    // The same for an error: a database error in the user's words.
    QString FailedOperationText(const std::exception& error) const;
    static QString GetDateTimeText(const DateTime& value);
    static QString GetDateText(const DateTime& value);

    // The look of every control of a container (skipping Tag -1), once per
    // control; data-aware text edits refuse the single quote.
    virtual void LoadUI();
    virtual void LoadContainerUI(QWidget* container);
    const QSet<QObject*>& StyledComponents() const { return m_styled; }
    // Forgets the look of a container's controls before they are rebuilt.
    void ForgetContainerUI(QWidget* container);
    // Low-colour screens (15 bits or fewer) get plainer colours; read on show.
    bool LowColour() const { return m_lowColour; }
    void setLowColourForTest(bool on) { m_lowColour = on; m_lowColourForced = true; }
    // Every data-aware edit of the form in upper case (heirs call it).
    virtual void SetEditsUpperCase() {}
    // The dictionary's captions for a dataset's fields, one translator per
    // dataset and table.
    void SetDisplayLabels(TDataSet& dataSet, const QString& tableName, int mode = 0);
    int DisplayLabelTranslatorCount() const { return int(m_translators.size()); }

    // Datasets whose display labels are shown in the installation's terms.
    void RegisterDataSet(TDataSet* dataSet);
    const std::vector<TDataSet*>& DataSets() const { return m_dataSets; }

    // Grid layouts of the operator, through each grid's extension (made on
    // first use): loaded once the form is shown, saved as the form closes.
    virtual void LoadGridIndividuation(TDBGrid* grid);
    virtual void SaveGridIndividuation(TDBGrid* grid);
    void LoadAllGridIndividuation();
    // The grid the operator worked in last.
    TDBGrid* CurrentGrid() const { return m_currentGrid.GetCurrentGrid(); }

    // Function configuration: before, the configuration itself, after.
    virtual void BeforeFunControl() {}
    virtual void ApplyFunctionConfig();
    virtual void DoFunControl();
    virtual void AfterFunControl() {}

    virtual bool GetShowEditHelp();
    virtual bool GetShowHelpButton() { return false; }
    virtual void RefreshView() {}
    // Heirs load their object's rights and hide what the operator may not use.
    virtual void SetPope() {}
    // The opener's hand-over to the form's rule (object number, operator).
    virtual void HandOverToRule(const QString& handlerNo) {}
    virtual void ShowObject(const QString& name, const Variant& key, const QString& text) {}
    virtual void LocateObject(const QString& name, const Variant& value) {}
    virtual QString GetViewName() { return {}; }
    virtual void SendListInfo(int kind) {}
    virtual void HideForm();
    virtual void ShowForm();
    // Hands this form's data module to the other form and runs it modally.
    int ShowChildModal(TvqRootForm* form);
    void SetCaptionByFrmID(const QString& frmId);
    // Field help: phrase 1170 when the object has no field descriptions.
    virtual void ShowFieldHelp();

    // The progress window of the rules that work for this form.
    void ShowRuleProgress(const QString& text, int maximum, int position) override;
    void HideRuleProgress() override;
    int ShowRuleMessage(const QString& text, const QString& caption, unsigned flags, int kind, bool onOwnWindow) override;
    void ShowRuleMessageText(const QString& text, int kind) override { ShowMessage(text, kind); }

    // The newest shown window is on top; leaving the chain brings the next one up.
    void UpdateTopMost(bool visible);
    bool InTopMostChain() const { return m_inTopMostChain; }
    static QList<TvqRootForm*> ShownForms();

    // The font size of the user's settings ("\Software\Karvo\FontSize\",
    // "FontSize"; 9 when absent). A value that is no number raises.
    static int ConfiguredFontSize();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void FormDestroy() override;
    void hideEvent(QHideEvent* event) override;
    // The first step of closing; empty.
    virtual void BeforeFormClose() {}
    // Two seconds after the first show: heirs do their deferred loading here.
    virtual void LazyLoaded() {}

    // The look of one control by its class.
    virtual void ApplyLook(QWidget* control);
    // The holder of the grid the operator worked in last (heirs choose one).
    TInterCurGrid& CurrentGridHolder() { return m_currentGrid; }

private:
    void walk(QWidget* container);

    TvqDM* m_dataModule = nullptr;
    TInterCurGrid m_currentGrid;
    TTitlePanel* m_titlePanel = nullptr;
    QTimer m_lazyTimer;
    QSet<QObject*> m_styled;
    std::vector<TDataSet*> m_dataSets;
    std::vector<std::pair<QString, std::unique_ptr<TDatasetTranslation>>> m_translators;
    bool m_lowColour = false;
    bool m_lowColourForced = false;
    bool m_inTopMostChain = false;
    std::unique_ptr<IRights> m_ownedRights;
};

} // namespace orvia
