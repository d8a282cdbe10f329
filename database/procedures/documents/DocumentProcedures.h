#pragma once
// The company documents (TAM007 and the tables that hang on it) are written
// only through these procedures, each for the session's operator: a client
// sends what the user typed and chose, the server decides who may do it. A
// document's save is one request (the client's transaction): the document,
// the media of its body and its attachments go together or not at all.
//
//   SaveDocument;1 (@Mode 0 new / 1 changed, @DocID, @KindNo, @Title, @Text,
//       @PublishDeptNo, @PublishTime, @AutoDocNo, @DocNoFashion, @DocNo,
//       @ApplyReadList, @ReadRange 0 employees / 1 departments / 2 everybody,
//       @ReadList, @MustRead, @AddToFrequent)
//   SaveDocReaders;1 (@DocID, @ReadRange, @ReadList, @MustRead)   the readers alone
//   KeepDocMedia;1 (@DocID, @Marks)        drops the stored media the body no longer refers to
//   AddDocMedium;1 (@DocID, @MediaMark, @MediaName, @UpLoadPath, @MediaText)
//   KeepDocAttachments;1 (@DocID, @IDs)    drops the attachments not listed
//   SaveDocAttachment;1 (@DocID, @ID, @AttachName, @UpLoadPath, @AttachNo, @KindNo,
//       @HandleManNo, @PagesNum, @EstabDt, @ListSn, @NewEdition, @AttachText)
//   DocumentCommand;1 (@DocID, @Command, @KindNo)   delete, stop, start, publish,
//       withdraw, share, unshare, kind
//   MarkDocRead;1 (@DocID, @Memo), SetFrequentDoc;1 (@DocID, @Flag)
//   FileDocument;1 (@DocID, @PigeOnHoleNoNo, @Cancel)
//   SaveDocValue;1 (@DocID, @FieldNo, @FieldValue)   an information value, checked by its field's type
//   SaveDocNodes;1 (@DocID, @Nodes)   the classification nodes it is under
//   DocumentRights;1 (@Administrator out, @ManagedKinds out)   what the operator manages
//
// Who may: the super user and a document administrator (an operator who
// administers a system holding the document objects 20001-20003) manage
// every kind; anyone else manages the kinds whose manager list, or the
// manager list of a catalogue on the kind's path, names his employee number.

#include "database/procedures/ProcedureRegistry.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> documentProcedures();

// Reminders of records (TAX062), for the session's operator: added with him as
// their registrar, changed and deleted by him or the employee reminded, and
// the due ones of an employee (his own) within the next minute.
//
//   AddDocReminder;1 (@RemindType, @RelevancyNo, @RemindManNo, @RemindText,
//       @RemindMeans, @RepeatCyc, @StartDt, @RemindTime, @EndDt, @ID out)
//   UpdateDocReminder;1 (@ID, the same fields)
//   DeleteDocReminders;1 (@RemindType, @RelevancyNo, @ID or none for all)
//   DueDocReminders;1 (@EmpNo): rows ID, ContentText, SignTime, BlKindNo
std::vector<ProcedureDefinition> docReminderProcedures();

// Whether the employee manages the kind (with the catalogues on its path).
bool isDocManager(db::Connection& connection, const OperatorLogin& login, const QString& kindNo);

} // namespace orvia::procedures
