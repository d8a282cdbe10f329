#pragma once
// "凭证模板设置": the voucher templates of the bill kinds, each a head (the
// kind and, for a sub-item template, the sub-item) with the voucher rows it
// makes: group, side, subject, amount item, merge mark and summary; and the
// posting modes of the kinds ("出账模式设置").

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
}

namespace orvia::modules::ledger {

class TTAC031SetModeDg;
class TTAC031_BatchCopyDg;

class TTAC031Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC031Form(QWidget* parent = nullptr);
    ~TTAC031Form() override;
    static TBillFormDescriptor Describe();

    // The posting mode of a mode key ("TBC003", "ZJCZ" ...): "0" or "1".
    QString PostingMode(const QString& key) const;
    // "模式设置": the posting-mode dialog for a mode key; on "确定" the five
    // modes are written back. True when written.
    bool ChooseMode(const QString& key);
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TTAC031SetModeDg&)> runModeDialog;
    // "复制": the rows (TAC032 IDs) of a sub-item template copied into the
    // templates of the target sub-items of the kind, all or none; the message
    // of the failure, empty when copied.
    QString BatchCopy(const QString& kind, int fieldType, const QList<int>& rowIds, const QStringList& targets);
    // "批量复制": the rows of the current sub-item template copied by the
    // batch copy dialog into the sub-items chosen there; true when saved.
    bool BatchCopyRows();
    // How the dialog is run (tests); empty: modally.
    std::function<void(TTAC031_BatchCopyDg&)> runBatchCopyDialog;

protected:
    void DataSetOpened(TDataSet& dataSet) override;

private:
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
};

} // namespace orvia::modules::ledger
