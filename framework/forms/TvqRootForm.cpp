/*
 * Gives forms their shared behaviour from creation to destruction. FormCreate settles the data
 * module, the font and the first styling; FormShow styles controls added since, loads grid
 * layouts, applies the function configuration on the first show and starts the timer for deferred
 * loading; FormDestroy stops that timer and reports the close to the data module. The styling walk
 * remembers the controls it has handled, so it can be repeated. A list of shown windows, shared by
 * the forms, decides which one comes forward when another is hidden.
 */
#include "framework/forms/TvqRootForm.h"

#include "framework/common/DateRoutines.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TGridCaptions.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/IndividuationNames.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/THelpCapture.h"
#include "framework/controls/TGridStyle.h"
#include "platform/ui/Components.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/TitlePanel.h"
#include "platform/ui/style/TButtonStyle.h"
#include "platform/ui/style/TInputStyle.h"
#include "platform/ui/style/TRichEditStyle.h"
#include "platform/ui/style/TTabControlStyle.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

#include <QAbstractItemView>
#include <QDateTimeEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTabWidget>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>

namespace orvia {

namespace {

std::shared_ptr<IFunctionConfig>& configSlot()
{
    // Created on the first call, so it can be set or read during start-up without depending on the
    // order in which static objects are built.
    static std::shared_ptr<IFunctionConfig> config;
    return config;
}

// The shown parentless forms, oldest first (GUI thread only).
QList<QPointer<TvqRootForm>>& shownForms()
{
    // QPointer entries turn null when their form is destroyed, so readers must test each entry.
    static QList<QPointer<TvqRootForm>> forms;
    return forms;
}

const QColor FormColour(231, 238, 248);
const QColor InfoColour(255, 255, 225); // clInfoBk
const QColor LowColourSplitter(0, 0, 255); // 0xFF0000 in the window system's order

bool isNumberEdit(QWidget* w) { return qobject_cast<TNumEdit*>(w) || qobject_cast<TIntEdit*>(w); }

} // namespace

void SetFunctionConfig(std::shared_ptr<IFunctionConfig> config) { configSlot() = std::move(config); }
// The bare pointer is valid only while the slot keeps that configuration; setting another one may
// free it, so callers should not store it.
IFunctionConfig* functionConfig() { return configSlot().get(); }

TvqRootForm::TvqRootForm(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("vqRootForm"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FormColour);
    setPalette(pal);
    setAutoFillBackground(true);
    // A child of the form, so Qt deletes it together with the form.
    m_titlePanel = new TTitlePanel(this);
    m_titlePanel->setObjectName(QStringLiteral("TitlePanel"));
    m_titlePanel->hide();
    m_titlePanel->OnEditHelpClick = [this] { ShowFormEditHelp(this); };
    m_titlePanel->OnHelpClick = [this] { ShowFieldHelp(); };
    // The centred title follows every caption change.
    connect(this, &QWidget::windowTitleChanged, m_titlePanel,
            [this](const QString& title) { m_titlePanel->SetHintText(QStringLiteral(" ") + title); });
    m_lazyTimer.setObjectName(QStringLiteral("VQ_1_TimerLazyLoaded"));
    // Single shot: each start in FormShow leads to one LazyLoaded call 2000 ms later, and starting
    // it again while it runs begins the wait anew.
    m_lazyTimer.setSingleShot(true);
    m_lazyTimer.setInterval(2000);
    connect(&m_lazyTimer, &QTimer::timeout, this, [this] { LazyLoaded(); });
}

TvqRootForm::~TvqRootForm()
{
    // The entry would otherwise turn null only later, in the base destructors; until then the list
    // would offer a form that is already partly destroyed.
    shownForms().removeAll(QPointer<TvqRootForm>(this));
}

void TvqRootForm::TakeRights(std::unique_ptr<IRights> rights)
{
    // The assignment frees the rights held before, so setRights has to follow at once to replace
    // the old pointer. It receives a bare pointer; ownership stays with the form.
    m_ownedRights = std::move(rights);
    setRights(m_ownedRights.get());
}

// ------------------------------------------------------------------ messages

int TvqRootForm::MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags, int kind,
                            const QString& buttonCaptions)
{
    return ShowMsgBox(owner ? owner : this, text, caption, flags, kind, buttonCaptions);
}

int TvqRootForm::AppMessageBox(const QString& text, const QString& caption, unsigned flags, int kind,
                               const QString& buttonCaptions)
{
    return ShowMsgBoxEx(text, caption, flags, kind, buttonCaptions);
}

void TvqRootForm::ShowMessage(const QString& text, int kind) { ShowMsg(text, kind); }

QString TvqRootForm::GetPhrase(const Variant& phraseNo) const
{
    // The form's own module comes first, then the program-wide one. Without a phrase table the
    // trimmed number itself is returned, or an empty text for a null number.
    TvqDM* dm = m_dataModule ? m_dataModule : TvqDM::Instance();
    if (dm && dm->Phrases) return ReplaceIndividuationNames(dm->Phrases->GetPhrase(phraseNo));
    return phraseNo.isNull() ? QString() : phraseNo.toString().trimmed();
}

QString TvqRootForm::PhraseOr(int phraseNo, const QString& fallback) const
{
    const QString text = GetPhrase(phraseNo);
    // A missing phrase comes back from GetPhrase as its own number, so for 1001 both an empty text
    // and "1001" select the fallback.
    return text.isEmpty() || text == QString::number(phraseNo) ? fallback : text;
}

QString TvqRootForm::FailedOperationText(const QString& reason) const
{
    return PhraseOr(1001, QStringLiteral("操作失败：")) + QStringLiteral("\r\n") + reason;
}

QString TvqRootForm::FailedOperationText(const std::exception& error) const
{
    // The pointer form of dynamic_cast yields null for a foreign exception instead of throwing;
    // its what() text is then read as UTF-8 and not translated.
    const auto* own = dynamic_cast<const Exception*>(&error);
    if (!own) return FailedOperationText(QString::fromUtf8(error.what()));
    QString text = own->message();
    // A duplicate bill number or a record still in use reads as the user's words.
    if (m_dataModule) {
        // The translation is given the connection and may fail itself. Its error is swallowed
        // because text already holds the original message, which is the one the user needs to see.
        try {
            text = checks::TranslateDBError(*own, &m_dataModule->DBConn);
        } catch (const std::exception&) {
        }
    }
    return FailedOperationText(text);
}

QString TvqRootForm::GetDateTimeText(const DateTime& value) { return DateTimeToText(value); }
QString TvqRootForm::GetDateText(const DateTime& value) { return DateToText(value); }

// ------------------------------------------------------------------ look

void TvqRootForm::LoadUI()
{
    if (m_lowColour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
        setPalette(pal);
    }
    LoadContainerUI(this);
    // Every grid of the form (Tag 0 or -2) shows its hidden columns' values in a side box.
    SetGridStyles(this);
}

void TvqRootForm::LoadContainerUI(QWidget* container) { walk(container); }

void TvqRootForm::ForgetContainerUI(QWidget* container)
{
    // Takes in descendants at every depth, but not the container itself. Call it while the old
    // controls still exist: a pointer left in the set could match a new control created at the
    // same address, which would then never be styled.
    for (QWidget* w : container->findChildren<QWidget*>()) m_styled.remove(w);
}

void TvqRootForm::walk(QWidget* container)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == m_titlePanel) continue;
        // Tag -1 keeps the design look; a frame with it is not entered either.
        if (tagOf(w) == -1) {
            // With Tag -1, labels and controls that are not frames are left out together with
            // their children, and so is a TFrame. Other frames keep their own look, but the
            // controls inside them are still styled.
            if (!w->inherits("QFrame") || qobject_cast<QLabel*>(w)) continue;
            if (inheritsClass(w, QStringLiteral("TFrame"))) continue;
            walk(w);
            continue;
        }
        // Only the styling is done once. The walk below still enters a control that was styled
        // earlier, so an edit added to an old panel gets its look on the next LoadUI.
        if (!m_styled.contains(w)) {
            m_styled.insert(w);
            ApplyLook(w);
        }
        // A grid's inner widgets are its own business.
        if (!qobject_cast<QAbstractItemView*>(w)) walk(w);
    }
}

// Applies every style that fits the control's class, so one control can pass several tests. Line
// edits and item views return early and never reach the low-colour part at the end.
void TvqRootForm::ApplyLook(QWidget* w)
{
    // Edits, memos and grids keep the input method the user chose in the last one.
    CreateInputStyle(w);
    if (auto* button = qobject_cast<QPushButton*>(w)) CreateButtonStyle(button);
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) CreateTabControlStyle(tabs);
    // A tab bar inside a QTabWidget is left to the tab widget's style above; only free-standing
    // bars are styled here.
    if (auto* tabSet = qobject_cast<QTabBar*>(w); tabSet && !qobject_cast<QTabWidget*>(w->parentWidget()))
        CreateTabSetStyle(tabSet);
    if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) CreateDatePickerStyle(picker);
    // Rich edits offer the editing items in their context menu.
    if (auto* rich = qobject_cast<QTextEdit*>(w)) CreateRichEditStyle(rich);
    if (qobject_cast<QListView*>(w) && !qobject_cast<QAbstractItemView*>(w->parentWidget()))
        CreateListBoxStyle(static_cast<QListView*>(w));
    if (auto* splitter = qobject_cast<QSplitter*>(w); splitter && !inheritsClass(w, QStringLiteral("TSplitterEx")))
        CreateSplitterStyle(splitter);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        w->setProperty("edgeStyle", QStringLiteral("bottom"));
        CreateEditStyle(edit);
        // Data-aware text edits refuse the single quote; number edits need no guard.
        if (inheritsClass(w, QStringLiteral("TDBEdit")) && !isNumberEdit(w)) installQuoteGuard(edit);
        return;
    }
    // List views also arrive here, since they are item views, so they lose their frame and get a
    // white base just as grids do.
    if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
        grid->setFrameShape(QFrame::NoFrame);
        QPalette pal = grid->palette();
        pal.setColor(QPalette::Base, Qt::white);
        grid->setPalette(pal);
        return;
    }
    if (m_lowColour) {
        if (qobject_cast<QSplitter*>(w)) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, LowColourSplitter);
            w->setPalette(pal);
            // A child widget does not paint its Window colour by itself; without this the palette
            // change would not show.
            w->setAutoFillBackground(true);
        } else if (qobject_cast<QToolBar*>(w) || (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w) &&
                                                  QString::fromLatin1(w->metaObject()->className()) == u"QFrame")) {
            // The exact class name is compared because many controls derive from QFrame, text
            // edits among them, and those must not get this background.
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, InfoColour);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
}

void TvqRootForm::SetDisplayLabels(TDataSet& dataSet, const QString& tableName, int mode)
{
    // The key joins both names, so dataset "qryBill" with table "Bill" is kept under
    // "qryBillBill". A later call with the same pair reuses that translator, and its mode argument
    // then has no effect.
    const QString key = dataSet.Name() + tableName;
    for (auto& [name, translator] : m_translators)
        if (name == key) {
            translator->TranslateFields(tableName);
            return;
        }
    m_translators.emplace_back(key, std::make_unique<TDatasetTranslation>(&dataSet, mode));
    m_translators.back().second->TranslateFields(tableName);
}

void TvqRootForm::RegisterDataSet(TDataSet* dataSet)
{
    // Null and repeated datasets are ignored. The list does not own them, and FormShow passes it
    // on at every show, so a registered dataset has to outlive the form's last show.
    if (dataSet && std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

// ------------------------------------------------------------------ grids

void TvqRootForm::LoadGridIndividuation(TDBGrid* grid)
{
    TvqDM* dm = m_dataModule;
    // Only the form's own data module counts here, without the fallback GetPhrase has; until one
    // is set no layout is loaded.
    if (!grid || !dm) return;
    TGridEx* ex = FindGridEx(grid);
    if (!ex) {
        // Made once per grid and found again by FindGridEx on later shows, so the operator number
        // is the one logged in when the extension was made.
        ex = new TGridEx(this, grid, m_currentGrid, dm->LayoutStore(), dm->LoginInfo.HandlerNo);
        // A moved column changes what the form shows of the grid.
        ex->GridMove = [this](TDBGrid&) { RefreshView(); };
    }
    ex->LoadLayout();
}

void TvqRootForm::SaveGridIndividuation(TDBGrid* grid)
{
    // A grid whose layout was never loaded has no extension, so nothing is written for it.
    if (TGridEx* ex = FindGridEx(grid)) ex->SaveLayout();
}

void TvqRootForm::LoadAllGridIndividuation()
{
    // Finds grids at any depth and goes through the virtual loader, so an heir's override also
    // applies here.
    for (TDBGrid* grid : findChildren<TDBGrid*>()) LoadGridIndividuation(grid);
}

// ------------------------------------------------------------------ function configuration

void TvqRootForm::ApplyFunctionConfig()
{
    // Needs a data module whenever a configuration is set; DoFunControl checks for it, so a direct
    // caller must do the same.
    if (IFunctionConfig* config = functionConfig()) config->ApplyFunctionConfig(*this, m_dataModule->DBConn);
}

void TvqRootForm::DoFunControl()
{
    // Without an open connection the steps before and after are skipped as well, not just the
    // configuration.
    if (!m_dataModule || !m_dataModule->DBConn.Connected()) return;
    BeforeFunControl();
    ApplyFunctionConfig();
    AfterFunControl();
}

bool TvqRootForm::GetShowEditHelp() { return m_dataModule && m_dataModule->HelpEditMode; }

void TvqRootForm::HideForm()
{
    hide();
    // Hiding a visible form has already left the chain through hideEvent, and this call then
    // returns at once; it matters when hide() raises no event.
    UpdateTopMost(false);
}

void TvqRootForm::ShowForm() { ShowAsWindow(); }

int TvqRootForm::ShowChildModal(TvqRootForm* form)
{
    // Handed over before the form runs, so its show handling works with the caller's data module.
    form->setDataModule(m_dataModule);
    return form->ShowModal();
}

void TvqRootForm::SetCaptionByFrmID(const QString& frmId)
{
    if (m_dataModule) m_titlePanel->SetTitleText(QStringLiteral(" ") + m_dataModule->GetFormTitle(frmId));
}

void TvqRootForm::ShowFieldHelp()
{
    // The help centre keeps the field descriptions; an object without any gets the phrase.
    if (!ShowFormFieldHelp(this)) ShowMessage(GetPhrase(1170), 0);
}

// ------------------------------------------------------------------ progress

void TvqRootForm::ShowRuleProgress(const QString& text, int maximum, int position)
{
    // Only the low 16 bits are passed on: 500 stays 500, but 70000 arrives as 4464.
    ShowProgress(text, maximum & 0xFFFF, position & 0xFFFF);
}

void TvqRootForm::HideRuleProgress() { CloseProgress(); }

int TvqRootForm::ShowRuleMessage(const QString& text, const QString& caption, unsigned flags, int kind, bool onOwnWindow)
{
    return onOwnWindow ? MessageBox(this, text, caption, flags, kind) : AppMessageBox(text, caption, flags, kind);
}

// ------------------------------------------------------------------ topmost chain

QList<TvqRootForm*> TvqRootForm::ShownForms()
{
    QList<TvqRootForm*> out;
    for (const auto& f : shownForms())
        if (f) out << f.data();
    return out;
}

void TvqRootForm::UpdateTopMost(bool visible)
{
    // Child windows and forms shown as pages never take part. A call that changes nothing also
    // ends here, so repeating it for a form already in the chain neither moves nor raises it.
    if (parentWidget() || isShownAsPage() || m_inTopMostChain == visible) return;
    m_inTopMostChain = visible;
    auto& list = shownForms();
    // Removing before appending keeps one entry per form, with the newest at the end.
    list.removeAll(QPointer<TvqRootForm>(this));
    list.removeAll(QPointer<TvqRootForm>()); // windows that no longer exist
    if (visible) {
        list.append(this);
        raise();
        return;
    }
    // Searches from the newest entry backwards. With A, B and C shown in that order, hiding C
    // raises and activates B; A stays where it is.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->isVisible()) {
            (*it)->raise();
            (*it)->activateWindow();
            break;
        }
}

// ------------------------------------------------------------------ lifecycle

int TvqRootForm::ConfiguredFontSize()
{
    const QString key = QStringLiteral("\\Software\\Karvo\\FontSize\\");
    Settings& s = Settings::instance();
    if (!s.contains(key, u"FontSize")) return 9;
    bool ok = false;
    const int size = s.stringValue(key, u"FontSize").trimmed().toInt(&ok);
    // Blank text and text such as "abc" fail the conversion and raise, while " 10 " is trimmed and
    // gives 10. FormCreate does not catch the error, so it reaches whoever creates the form.
    if (!ok)
        throw EConvertError(QStringLiteral("“%1”不是有效的整数值").arg(s.stringValue(key, u"FontSize")));
    return size;
}

void TvqRootForm::FormCreate()
{
    // A module handed over by the opener is kept; the program-wide one only fills the gap.
    if (!m_dataModule) m_dataModule = TvqDM::Instance();
    QFont f = font();
    f.setPointSize(ConfiguredFontSize());
    setFont(f);
    LoadUI();
    ApplyIndividuationNamesToFormTabs(this);
    SetEditsUpperCase();
}

void TvqRootForm::FormShow()
{
    // A value set through setLowColourForTest survives the show; otherwise the screen is asked
    // each time, and a depth of 16 or more counts as full colour.
    if (!m_lowColourForced) {
        QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        m_lowColour = screen && screen->depth() <= 15;
    }
    // Runs again after FormCreate to reach controls made in between; those already styled are
    // passed over.
    LoadUI();
    m_titlePanel->ShowEditHelp = GetShowEditHelp();
    m_titlePanel->ShowHelpButton = GetShowHelpButton();
    m_titlePanel->UpdateButtons();
    LoadAllGridIndividuation();
    // The lists' fields that nothing labelled take their names' captions from the data dictionary.
    if (m_dataModule) {
        auto* captions = findChild<TGridCaptions*>(QStringLiteral("GridCaptions"), Qt::FindDirectChildrenOnly);
        // Created only when no direct child of that name exists, while WatchGrids runs on every
        // show and so also meets grids added later.
        if (!captions) captions = new TGridCaptions(*this, *m_dataModule);
        captions->WatchGrids();
    }
    // The standard show handling of the first show, then every show.
    if (FirstShow()) DoFunControl();
    UpdateTopMost(true);
    if (HelpCaptureRequested() && isVisible()) {
        THelpCapture::NoteOpenedForm(this);
        RegisterCommonForm(*this);
    }
    m_lazyTimer.start();
    // Comes after the captions and the function configuration, so the installation's terms are
    // applied to the texts those steps left.
    ApplyIndividuationNamesToForm(this);
    ApplyIndividuationNamesToLabels(m_dataSets);
}

// Only runs the heirs' hook; the close action is left as the caller set it.
void TvqRootForm::FormClose(TCloseAction& action) { BeforeFormClose(); }

void TvqRootForm::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    // Covers hiding by any route, such as a plain hide() or closing, not just HideForm.
    UpdateTopMost(false);
}

void TvqRootForm::FormDestroy()
{
    // Stopped before the data module is checked, so a pending LazyLoaded cannot run on a form
    // being torn down, even one without a module.
    m_lazyTimer.stop();
    if (!m_dataModule) return;
    // The grid layouts go back now; one that cannot be written is reported,
    // and the form closes all the same.
    try {
        m_dataModule->FormClosed();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        // The handler is optional; without one the message goes to the warning log, and in neither
        // case does the exception leave this method.
        if (m_dataModule->OnLayoutWriteFailed)
            m_dataModule->OnLayoutWriteFailed(message);
        else
            qWarning().noquote() << message;
    }
}

} // namespace orvia
