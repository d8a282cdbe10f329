// The shared routines that open windows of other libraries: they reach them
// through the names those libraries register, with the kinds quoted as the
// windows take them, and tell the user when a kind has no approval flow.

#include "tests/datamodules/RoutineTest.h"

#include "framework/forms/FormDataInterface.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/MessageBox.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// What the stand-in windows were opened with, one text a call.
QStringList& opened()
{
    static QStringList calls;
    return calls;
}

void registerWindows()
{
    static const bool done = [] {
        for (const char16_t* name : {BlKindAttachDlgRoutineName, BlKindCloseDlgRoutineName, BlKindPrintAdmissDlgRoutineName,
                                     BlKindExamDlgRoutineName, BlKindAuditDlgRoutineName}) {
            const QString text = QString::fromUtf16(name);
            TVQMethodRegist::RegisterMethod<bool(QWidget*, const QString&, bool)>(
                text, [text](QWidget*, const QString& kinds, bool editable) {
                    opened() << QStringLiteral("%1 %2 %3").arg(text, kinds).arg(editable);
                    return editable; // closed with OK when it could change anything
                });
        }
        TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(
            QString::fromUtf16(InAdvanceDataRoutineName),
            [](QWidget*, const QString& code) { opened() << QStringLiteral("preset ") + code; });
        TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&, const QString&)>(
            QString::fromUtf16(ObjectFlowChartRoutineName),
            [](QWidget*, const QString& objectNo, const QString& name) { opened() << QStringLiteral("flow %1|%2").arg(objectNo, name); });
        TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(
            QString::fromUtf16(ApprovalFlowSetupRoutineName),
            [](QWidget*, const QString& kind) { opened() << QStringLiteral("approval ") + kind; });
        return true;
    }();
    (void)done;
}

class WindowLaunchersTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerWindows();
        opened().clear();
    }
};

TEST_P(WindowLaunchersTest, KindDialogsPresetDataAndFlowChartsOpenTheRegisteredWindows)
{
    auto dm = module(1, QStringLiteral("E1"));
    EXPECT_TRUE(ShowBlKindAttachDlg(QStringLiteral("K'1"), true));
    EXPECT_FALSE(ShowBlKindCloseDlg(QStringLiteral("K2"), false));
    EXPECT_TRUE(ShowBlKindPrintAdmissDlg(QStringLiteral("K3"), true));
    EXPECT_TRUE(ShowBlKindExamDlg(QStringLiteral("K4"), true));
    EXPECT_FALSE(ShowBlKindAuditDlg(QStringLiteral("K5"), false));
    ShowInAdvanceData(QStringLiteral("TAF314"));
    // The key is split at its first "_"; one at the start names no object.
    for (const char* key : {"901_采购流程", "9_a_b", "_901", "901", ""}) ShowObjectFlowChart(QString::fromUtf8(key));
    EXPECT_EQ(opened(), (QStringList{
                            QStringLiteral("ShowBlKindAttachDlg 'K''1' 1"),
                            QStringLiteral("ShowBlKindCloseDlg 'K2' 0"),
                            QStringLiteral("ShowBlKindPrintAdmissDlg 'K3' 1"),
                            QStringLiteral("ShowBlKindExamDlg 'K4' 1"),
                            QStringLiteral("ShowBlKindAuditDlg 'K5' 0"),
                            QStringLiteral("preset TAF314"),
                            QStringLiteral("flow 901|采购流程"),
                            QStringLiteral("flow 9|a_b"),
                        }));
}

TEST_P(WindowLaunchersTest, TheApprovalFlowsOpenOnlyForAKindWithItsApprovalOnAndFlows)
{
    auto dm = module(1, QStringLiteral("E1"));
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, ExamineFlowIfStart) VALUES "
                          "('K1', '采购单', 901, 1), ('K2', '付款单', 902, 0), ('K3', '报销单', 903, 1)"));
    direct(QStringLiteral("INSERT INTO TAW026 (ObjectNo, GroupingNo, GroupingName) VALUES (901, '1', '大额'), (902, '2', '常规')"));
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter scope(&boxes);
    // K2: approval off; K3: no flow; the last names no kind at all.
    for (const char* kind : {"K1", "K2", "K3", "K1' OR '1'='1"}) OpenApprovalFlowSetup(QString::fromUtf8(kind));
    EXPECT_EQ(opened(), QStringList{QStringLiteral("approval K1")});
    ASSERT_EQ(boxes.requests.size(), 3);
    for (const MessageRequest& box : boxes.requests) EXPECT_EQ(box.text, QStringLiteral("单据不存在审批流！"));
}

ORVIA_BOTH_BACKENDS(WindowLaunchersTest);

} // namespace
