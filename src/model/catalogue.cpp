/*
 * Holds the wording and severity of the numbered messages in one constant table, and turns a
 * number with its arguments into finished text. The number serves as the index, which a
 * compile-time check enforces, so a lookup needs a bounds test and no search. Formatting looks the
 * entry up, packs the arguments in order, runs printf-style formatting over the entry's text and
 * shortens a result that is too long. Nothing here changes at run time, so the functions can be
 * called in any order. Severity plays no part in the formatting; a caller reads it from the entry.
 */
#include "model/catalogue.h"

#include "platform/base/text.h"

#include <fmt/args.h>
#include <fmt/printf.h>

#include <algorithm>

namespace pwk {

namespace {

// Applies to the finished message, with its arguments filled in, not to the texts of the table or
// to a single argument. A long path in the middle of a message can therefore push the words after
// it past the limit. In BackupExists, for instance, which names two files, it is the end of the
// second name that goes first.
constexpr std::size_t kLongestMessage = 1023;

// clang-format off
constexpr CatalogueEntry kCatalogue[] = {
    {Msg::EmptyMetaData, Severity::Warning, 0x2f1, "Empty MetaData."},
    {Msg::Initialized, Severity::Info, 0x265, "Initializing MetaData... done."},
    {Msg::ProjectInitialized, Severity::Info, 0x266, "Initializing MetaData: '%s'... done."},
    {Msg::ReInitializing, Severity::Info, 0x267, "Re-Initializing MetaData..."},
    {Msg::ReInitialized, Severity::Info, 0x268, "Re-Initializing MetaData... done."},
    {Msg::IncompatibleAssociationType, Severity::Error, 0x269, "New association type is incompatible with the existing one."},
    {Msg::CreatingSystem, Severity::Comment, 0x26a, "Creating a new system '%s'"},
    {Msg::DeletingSystem, Severity::Comment, 0x26b, "Deleting system:  '%s'"},
    {Msg::CreatingClass, Severity::Comment, 0x26c, "Creating a new class '%s'"},
    {Msg::DeletingClass, Severity::Comment, 0x26d, "Deleting class '%s'"},
    {Msg::DuplicatingClass, Severity::Comment, 0x26e, "Duplicating class '%s' into '%s'"},
    {Msg::CreatingAttribute, Severity::Comment, 0x26f, "Creating new attribute '%s::%s'"},
    {Msg::CreatingLinkedAttribute, Severity::Comment, 0x270, "Creating new linked attribute '%s::%s'"},
    {Msg::DeletingAttribute, Severity::Comment, 0x271, "Deleting attribute '%s::%s'"},
    {Msg::DeletingLinkedAttribute, Severity::Comment, 0x272, "Deleting linked attribute '%s::%s'"},
    {Msg::AccessorNotCreated, Severity::Warning, 0x273, "Cannot continue creation of accessor '%s %s::%s%s' which will be deleted"},
    {Msg::LinkingAttribute, Severity::Comment, 0x274, "Linking attribute '%s'"},
    {Msg::ChangingAttributeLink, Severity::Comment, 0x275, "Changing link of attribute '%s'"},
    {Msg::VerifyColumnType, Severity::Warning, 0x276, "Verify the type compatibiliy between attribute '%s' and its linked columns."},
    {Msg::UnlinkingAttribute, Severity::Comment, 0x277, "Unlinking attribute '%s'"},
    {Msg::DuplicatingAttribute, Severity::Comment, 0x278, "Duplicating attribute '%s' into '%s'"},
    {Msg::CreatingOperation, Severity::Comment, 0x279, "Creating new operation '%s::%s'"},
    {Msg::DeletingOperation, Severity::Comment, 0x27a, "Deleting operation '%s::%s'"},
    {Msg::DeletingLinkedOperation, Severity::Comment, 0x27b, "Deleting linked operation '%s::%s'"},
    {Msg::CreatingLinkedOperation, Severity::Comment, 0x27c, "Creating a new linked operation '%s::%s'"},
    {Msg::DuplicatingOperation, Severity::Comment, 0x27d, "Duplicating operation object '%s' into '%s'"},
    {Msg::LinkingOperation, Severity::Comment, 0x27e, "Linking operation '%s'"},
    {Msg::CannotLinkOperation, Severity::Error, 1, "Cannot link operation '%s' to VELT Repository"},
    {Msg::ChangingOperationLink, Severity::Comment, 0x280, "Changing link of operation '%s'"},
    {Msg::UnlinkingOperation, Severity::Comment, 0x281, "Unlinking operation '%s'"},
    {Msg::RepositoryCodeRemains, Severity::Warning, 0x282, "This operation still contains specific code for VELT Repository interface '%s'"},
    {Msg::CreatingAssociation, Severity::Comment, 0x283, "Creating new association '%s'"},
    {Msg::DeletingAssociation, Severity::Comment, 0x284, "Deleting association '%s'"},
    {Msg::AssociationFailed, Severity::Error, 0x285, "Creation of new association between '%s' and '%s' failed."},
    {Msg::LinkingDynamicSystem, Severity::Comment, 1, "Linking the '%s' dynamic system to the '%s' object."},
    {Msg::CreatingState, Severity::Comment, 0x286, "Creating new state '%s'"},
    {Msg::DeletingState, Severity::Comment, 1, "Deleting state '%s'"},
    {Msg::CreatingEvent, Severity::Comment, 1, "Creating new event '%s'"},
    {Msg::DeletingEvent, Severity::Comment, 1, "Deleting event '%s'"},
    {Msg::GenerationOpenFailed, Severity::Fatal, 0x287, "Open file during code generation failled, cannot use file: '%s'"},
    {Msg::NoGenerationOption, Severity::Fatal, 0x310, "You are trying to generate code with ''no code generation'' option sets"},
    {Msg::GeneratorNotImplemented, Severity::Fatal, 0x288, "This code generator is not yet implemented."},
    {Msg::UnknownGenerator, Severity::Fatal, 0x289, "You are trying to generate code with an unknown option."},
    {Msg::GenerationStoppedByCheck, Severity::Info, 0x28a, "MetaData found inconsistencies. Code generation aborted."},
    {Msg::Saving, Severity::Info, 0x28b, "Saving MetaData in: '%s'..."},
    {Msg::LoadedClasses, Severity::Comment, 0x28c, "...create %i classes and %i associations spread over %i systems..."},
    {Msg::LoadedStates, Severity::Comment, 0x28d, "...create %i states and %i events spread over %i systems..."},
    {Msg::LoadedUseCases, Severity::Comment, 0x28e, "...create %i Use Case..."},
    {Msg::LoadedMembers, Severity::Comment, 0x28f, "...   create %i attributes and %i operations..."},
    {Msg::SaveComplete, Severity::Info, 0x290, "MetaData save operation is complete."},
    {Msg::Loading, Severity::Info, 0x291, "Loading MetaData '%s'..."},
    {Msg::BackupExists, Severity::Fatal, 0x327, "A backup file exists in: '%s', abort loading of file '%s'"},
    {Msg::LoadComplete, Severity::Info, 0x292, "MetaData loading complete."},
    {Msg::LoadFailed, Severity::Fatal, 0x293, "MetaData loading failed."},
    {Msg::UpgradingFormat, Severity::Info, 0x294, "...MetaData updates an old format from %i to %i."},
    {Msg::FileTooNew, Severity::Text, 3, "Plenwick too old.\nUse a more recent release of Plenwick to load this MetaData file."},
    {Msg::OperationUpgraded, Severity::Warning, 0x295, "...MetaData updates operation %s::%s() to %s::%s()."},
    {Msg::SavingFirst, Severity::Info, 0x296, "MetaData is being saved first."},
    {Msg::AskClassHeaderFile, Severity::AskUser, 0x297, "Give a file name to generate a header description for class: '%s'"},
    {Msg::AskClassSourceFile, Severity::AskUser, 0x298, "Give a file name to generate code for class: '%s'"},
    {Msg::AskProjectHeaderFile, Severity::AskUser, 0x299, "Give a file name to generate a header description for repository: '%s'"},
    {Msg::AskProjectSourceFile, Severity::AskUser, 0x29a, "Give a file name to generate code for repository: '%s'"},
    {Msg::AskRtfFile, Severity::AskUser, 0x29b, "Give a file name to generate the Rich Text Format file"},
    {Msg::AskRtfBaseFile, Severity::AskUser, 0x29c, "Give a file name to locate the Rich Text Format base file"},
    {Msg::RemovingType, Severity::Info, 0x29d, "Removing type: '%s'"},
    {Msg::RepairStart, Severity::Info, 0x29e, "Repair phase start..."},
    {Msg::GenerationStartWithFiles, Severity::Info, 0x29f, "%s code generation phase start with files: '%s' and '%s'..."},
    {Msg::GenerationStart, Severity::Info, 0x319, "%s code generation phase start..."},
    {Msg::WritingClassHeader, Severity::Info, 0x2a0, "...outputting code in file '%s' for class %s..."},
    {Msg::WritingClassSource, Severity::Info, 0x2a1, "...outputting code in file '%s' for class %s..."},
    {Msg::WritingCommonHeader, Severity::Info, 0x2a2, "...outputting common header code in file '%s' for all classes..."},
    {Msg::CannotWriteClass, Severity::Error, 0x2a3, "...cannot output code in file '%s' for class %s..."},
    {Msg::GenerationComplete, Severity::Info, 0x2a4, "Code generation phase is complete."},
    {Msg::RepairComplete, Severity::Info, 0x2a5, "Repair phase is complete."},
    {Msg::GenerationAborted, Severity::Fatal, 0x2a6, "Code generation phase was aborted by user"},
    {Msg::RepairAborted, Severity::Fatal, 0x2a7, "Repair self generated functions was aborted by user"},
    {Msg::ClassNotGenerated, Severity::Warning, 0x310, "No code generated by user request for class: '%s'"},
    {Msg::ReportTitle, Severity::Text, 3, "Report generation"},
    {Msg::GeneratedFunctionNote, Severity::Text, 3, "This function was automatically generate by SV_PW, please do not modify source code between the beacons, add specific code before or after them. %s"},
    {Msg::GeneratedAttributeNote, Severity::Text, 3, "This Attribute was automatically generate by SV_PW. %s"},
    {Msg::RepairTitle, Severity::Text, 3, "Repair Self generated functions"},
    {Msg::OneFileTitle, Severity::Text, 3, "One file Generation"},
    {Msg::MultipleFilesTitle, Severity::Text, 3, "Multiple files Generation"},
    {Msg::VisualCppName, Severity::Text, 3, "VC++"},
    {Msg::AnsiCppName, Severity::Text, 3, "ANSI C++"},
    {Msg::PersistentAttributeNote, Severity::Text, 3, "This attribute is defined for persistence purpose with table name: %s column: %s in database: %s."},
    {Msg::PersistentOperationNote, Severity::Text, 3, "This operation is defined for persistence purpose with stored procedure: %s in database: %s."},
    {Msg::OpenDbConnectNote, Severity::Text, 3, "This operation is defined to return a valid CDbConnect* for this class.\nThe default implementation uses a single DbConnect for your application."},
    {Msg::RepositorySaving, Severity::Info, 1, "Saving MetaData in the VELT Repository: '%s'..."},
    {Msg::RepositorySaveComplete, Severity::Info, 1, "MetaData save operation is complete."},
    {Msg::RepositoryLoading, Severity::Info, 1, "Loading MetaData '%s' from the VELT Repository..."},
    {Msg::RepositoryLoadComplete, Severity::Info, 1, "MetaData loading complete."},
    {Msg::ExchangeAborted, Severity::Fatal, 1, "VELT Repository exhange phase was aborted by user"},
    {Msg::ExchangeFailedOn, Severity::Fatal, 1, "VELT Repository exhange phase was aborted on %s %s"},
    {Msg::EmptyFileName, Severity::Fatal, 0x2a8, "Cannot save MetaData with empty name"},
    {Msg::NameRequired, Severity::Error, 0x2a9, "You must provide a name for this object."},
    {Msg::StaticNotAllowed, Severity::Warning, 0x2aa, "You cannot set the 'static' property on 'virtual' or 'abstract' or 'friend' operation: '%s'"},
    {Msg::FriendOnStatic, Severity::Warning, 0x2ab, "You cannot set the 'friend' property on 'static' operation: '%s'"},
    {Msg::AbstractMustBeVirtual, Severity::Warning, 0x2ac, "You cannot unset the 'virtual' property of an 'abstract' operation: '%s'"},
    {Msg::VirtualOnStatic, Severity::Warning, 0x2ad, "You cannot set the 'virtual' property on 'static' operation: '%s'"},
    {Msg::AbstractOnStatic, Severity::Warning, 0x2ae, "You cannot set the 'abstract' property on 'static' object: '%s'"},
    {Msg::MacroNotAllowed, Severity::Warning, 0x2af, "You cannot set the 'macro' property on this object: '%s'"},
    {Msg::ConstOnMacro, Severity::Warning, 0x2b0, "You cannot set the 'constant' property on 'macro' object: '%s'"},
    {Msg::FriendOnMacro, Severity::Warning, 0x2b1, "You cannot set the 'friend' property on 'macro' object: '%s'"},
    {Msg::AbstractOnMacro, Severity::Warning, 0x2b2, "You cannot set the 'abstract' property on 'macro' object: '%s'"},
    {Msg::VirtualOnMacro, Severity::Warning, 0x2b3, "You cannot set the 'virtual' property on 'macro' object: '%s'"},
    {Msg::StaticOnMacro, Severity::Warning, 0x2b4, "You cannot set the 'static' property on 'macro' object: '%s'"},
    {Msg::InNoSystem, Severity::Warning, 0x2b5, "No system contains %s '%s'"},
    {Msg::OnlyInDefaultSystem, Severity::Warning, 0x2b6, "The %s '%s' is only in the default system"},
    {Msg::AbstractCodeNotGenerated, Severity::Warning, 0x2b7, "Code for abstract operation '%s' will not be generated"},
    {Msg::MacroCodeNotGenerated, Severity::Warning, 0x2b8, "Code for macro operation '%s' will not be generated"},
    {Msg::EmptyBody, Severity::Error, 0x2b9, "Empty body in operation '%s'"},
    {Msg::AbstractHasCode, Severity::Warning, 0x2ba, "Code exists for abstract operation '%s'"},
    {Msg::MacroHasCode, Severity::Warning, 0x2bb, "Code exists for macro operation '%s'"},
    {Msg::DuplicateOverload, Severity::Error, 0x2bc, "Multiple overload with the same type and signature exists for the operation '%s %s::%s%s'"},
    {Msg::BadSignature, Severity::Warning, 0x18f, "You try to set operation '%s' signature '%s' with an unauthorized form: '%s'"},
    {Msg::EmptySignature, Severity::Warning, 0x2bd, "You try to set an empty operation signature"},
    {Msg::AbstractOperationsLeft, Severity::Warning, 0x2be, "Class '%s' still content following abstract operation(s): "},
    {Msg::AbstractOperationLeft, Severity::Error, 0x2bf, "...operation: '%s', is defined abstract within class '%s'..."},
    {Msg::MultiplicityOnInheritance, Severity::Warning, 0x2c0, "Multiplicity cannot be changed on inherit type association"},
    {Msg::NoDefaultValue, Severity::Error, 0x2c1, "Attribute '%s' has no default value"},
    {Msg::DefaultValueUnused, Severity::Error, 0x2c2, "The default value defined for attribute '%s' is not used"},
    {Msg::AttributeRedefined, Severity::Error, 0x2c3, "Attribute '%s' redefine inherited attribute"},
    {Msg::EventToInitialState, Severity::Error, 0x2c4, "Invalid Event '%s': An event cannot end to an 'initial' state."},
    {Msg::EventFromFinalState, Severity::Error, 0x2c5, "Invalid Event '%s': An event cannot start from a 'final' state."},
    {Msg::NoInitialState, Severity::Warning, 0x2c6, "The '%s' dynamic system does not contain any 'initial' state."},
    {Msg::NoFinalState, Severity::Warning, 0x2c7, "The '%s' dynamic system does not contain any 'final' state."},
    {Msg::StateNeverEntered, Severity::Warning, 0x2c8, "No event contains the '%s' state as 'target' state."},
    {Msg::StateNeverLeft, Severity::Warning, 0x2c9, "No event contains the '%s' state as 'source' state."},
    {Msg::SystemNotLinked, Severity::Error, 0x2ca, "Dynamic system '%s' is not linked to any object."},
    {Msg::DuplicateStateName, Severity::Error, 0x2cb, "Several states named '%s' exists in '%s'."},
    {Msg::EventNotBound, Severity::Error, 0x2cc, "Event '%s' is not defined as operation."},
    {Msg::RepositoryChanged, Severity::Warning, 0x352, "VELT Repository has changed for '%s' object: "},
    {Msg::DatabaseNameChanged, Severity::Warning, 0x2cd, "...VELT Repository changed database name from '%s' to '%s'"},
    {Msg::TableNameChanged, Severity::Warning, 0x2ce, "...VELT Repository changed table name from '%s' to '%s'"},
    {Msg::ColumnNameChanged, Severity::Warning, 0x2cf, "...VELT Repository changed column name from '%s' to '%s'"},
    {Msg::ColumnTypeChanged, Severity::Warning, 0x2d0, "...VELT Repository changed type from '%s' to '%s'"},
    {Msg::ProcedureNameChanged, Severity::Warning, 0x2d1, "...VELT Repository changed stored procedure name from '%s' to '%s'"},
    {Msg::ArgumentListChanged, Severity::Warning, 0x2d2, "...VELT Repository changed argument list from '%s' to '%s'"},
    {Msg::StatusChanged, Severity::Warning, 0x2d3, "...VELT Repository changed the status from '%s' to '%s'"},
    {Msg::RepositoryObjectChanged, Severity::Warning, 0x352, "...VELT Repository changed the object"},
    {Msg::LinkedObjectNotFound, Severity::Error, 0x2d4, "...Linked object '%s': cannot find reference in VELT Repository"},
    {Msg::NotValidated, Severity::Error, 0x2d5, "...The object '%s' is not 'validated' in VELT Repository"},
    {Msg::OnlySpecified, Severity::Warning, 0x2d6, "...The object '%s' is only 'specified' in VELT Repository"},
    {Msg::OldNameInOperation, Severity::Error, 1, "...Operation %s::%s%s : a reference to '%s' is found in the '%s' field."},
    {Msg::OldNameInAttribute, Severity::Error, 1, "...Attribut %s::%s : a reference to '%s' is found in the '%s'"},
    {Msg::OldNameInClass, Severity::Error, 1, "...Class %s : a reference to '%s' is found in the '%s'"},
    {Msg::OldNameInProject, Severity::Error, 1, "...Project %s : a reference to '%s' is found in the '%s'"},
    {Msg::OldNameInAssociation, Severity::Error, 1, "...Association %s : a reference to '%s' is found in the '%s'"},
    {Msg::OldNameInRole, Severity::Error, 1, "...Role %s : a reference to '%s' is found in the '%s'"},
    {Msg::EmptyConstraintList, Severity::Error, 0x2d7, "Empty constraint list '%s'"},
    {Msg::CheckStart, Severity::Info, 0x2d8, "The check phase is starting ..."},
    {Msg::NameChangedByConflict, Severity::Warning, 0x2d9, "Name of %s '%s' was changed by conflict solver to '%s'"},
    {Msg::NameChangedBySyntax, Severity::Warning, 0x27f, "Name of %s '%s' was changed by syntax checker to '%s'"},
    {Msg::CheckComplete, Severity::Info, 0x2da, "...check phase is complete."},
    {Msg::IncompatibleClientLibrary, Severity::Fatal, 0x2db, "The loaded 'REDOR32.DLL' is incompatible with the current Plenwick version."},
    {Msg::ServerMessage, Severity::Info, 0x35c, "Server Message: '%s'"},
    {Msg::ServerError, Severity::Error, 0x35c, "Server Message: '%s'"},
    {Msg::RepositoryAccessError, Severity::Error, 0x2dc, "VELT Repository access error"},
    {Msg::TargetNotFound, Severity::Error, 0x2dd, "Cannot find target '%s' within VELT Repository using the current connection"},
    {Msg::TargetAmbiguous, Severity::Error, 0x2de, "VELT Repository is probably salvage, Plenwick founds multiple occurences for target '%s'"},
    {Msg::RepositoryNotInstalled, Severity::Error, 0x2df, "VELT Repository is not installed"},
    {Msg::NoProcedureToLink, Severity::Error, 0x2e0, "Link operation: no stored procedure to link with '%s' "},
    {Msg::CannotLinkAttribute, Severity::Error, 0x2e1, "Cannot link attribute to stored procedure '%s'"},
    {Msg::AssociationClassNotAllowed, Severity::Warning, 0x2e2, "Association as a class: you cannot perform this action on this association type."},
    {Msg::AssociationClassExists, Severity::Warning, 0x2e3, "Class '%s' already defines association '%s' as a class"},
    {Msg::LoadingFormatted, Severity::Info, 3, "Loading formated MetaData '%s'..."},
    {Msg::FormattedLoadComplete, Severity::Info, 3, "load formated MetaData Done."},
    {Msg::FormattedLoadFailed, Severity::Fatal, 3, "load formated MetaData Failed."},
    {Msg::EmptyDescription, Severity::Warning, 0x2e4, "Empty description: '%s'"},
    {Msg::Orphan, Severity::Error, 0x2e5, "Orphan %s: '%s'"},
    {Msg::EmptyObject, Severity::Warning, 0x2e6, "Empty %s: '%s'"},
    {Msg::DefaultSystemNotEmpty, Severity::Warning, 1, "The default system of the %s' model is not empty"},
    {Msg::FileNoError, Severity::Info, 0x2e7, "Open file '%s': No error occurred"},
    {Msg::FileGenericError, Severity::Fatal, 0x2e8, "Open file '%s': An unspecified error occurred"},
    {Msg::FileNotFound, Severity::Fatal, 0x2e9, "Open file '%s': The file could not be found"},
    {Msg::FileBadPath, Severity::Fatal, 0x369, "Open file '%s': All or part of the path is invalid"},
    {Msg::FileTooManyOpen, Severity::Fatal, 0x2ea, "Open file '%s': The number of open files is exceeded"},
    {Msg::FileAccessDenied, Severity::Fatal, 0x369, "Open file '%s': The file could not be accessed"},
    {Msg::FileInvalidHandle, Severity::Fatal, 0x2eb, "Open file '%s': Attempt to use an invalid file handle"},
    {Msg::FileRemoveCurrentDirectory, Severity::Fatal, 0x2ec, "Open file '%s': The current working directory cannot be removed"},
    {Msg::FileDirectoryFull, Severity::Fatal, 0x2ed, "Open file '%s': No more directory entries"},
    {Msg::FileBadSeek, Severity::Fatal, 0x2ee, "Open file '%s': Error trying to set the file pointer"},
    {Msg::FileHardwareError, Severity::Fatal, 0x2ef, "Open file '%s': There was a hardware error"},
    {Msg::FileSharingViolation, Severity::Fatal, 0x2f0, "Open file '%s': SHARE.EXE was not loaded, or a shared region is locked"},
    {Msg::FileLockViolation, Severity::Fatal, 0x2f2, "Open file '%s': There was an attempt to lock a region that is already locked"},
    {Msg::FileDiskFull, Severity::Fatal, 0x2f3, "Open file '%s': Disk full"},
    {Msg::FileEndReached, Severity::Fatal, 0x2f4, "Open file '%s': End of file reached"},
    {Msg::ReportStart, Severity::Info, 0x319, "Report generation phase start in file '%s'..."},
    {Msg::ReportComplete, Severity::Info, 1, "...report phase is complete."},
    {Msg::ReportNotRtf, Severity::Fatal, 0x2f5, "Report Generation: '%s' is not a RTF file"},
    {Msg::ReportAborted, Severity::Fatal, 1, "...report phase was aborted by user"},
    {Msg::ReportCannotRead, Severity::Fatal, 0x2f6, "Report Generation: Cannot read '%s' file"},
    {Msg::ReportCannotFind, Severity::Fatal, 0x2f7, "Report Generation: Cannot find '%s' file"},
    {Msg::ReportCannotCreate, Severity::Fatal, 0x2f8, "Report Generation: Cannot create '%s' file"},
    {Msg::ReportError, Severity::Fatal, 0x2f9, "Report Generation: An error occurs"},
    {Msg::FileNotInProject, Severity::Info, 0x2fa, "The file '%s': is not in the current project"},
    {Msg::OutOfMemory, Severity::Fatal, 0x2fb, ">> Insufficient memory: cannot perform your command <<"},
    {Msg::TooManyDialogs, Severity::Fatal, 1, ">> Too many dialogs: cannot open more than %i dialog box"},
    {Msg::Comment, Severity::Comment, 3, "%s"},
    {Msg::Info, Severity::Info, 3, "%s"},
    {Msg::PointerValue, Severity::Fatal, 3, ">> la valeur pour %s est : %lp"},
    {Msg::GenericConstructor, Severity::Fatal, 3, ">>>>>>>> Use of the generic CMMObject ctor"},
    {Msg::Last, Severity::Debug, 3, "The last one - do not remove -"},
};
// clang-format on

static_assert(std::ranges::all_of(kCatalogue,
                                  [](const CatalogueEntry& entry) { return Msg(&entry - kCatalogue) == entry.number; }),
              "An entry's number is its index");

} // namespace

// The entries come in the order of their numbers, so position i in the span is the message whose
// number is i. The last element is the entry for Msg::Last, which a caller that walks the whole
// table meets like the others. The third column cannot serve as a key: 0x310, for one, stands at
// both NoGenerationOption and ClassNotGenerated.
std::span<const CatalogueEntry> GetCatalogue()
{
    // The array lives as long as the program and is constant, so the span can be kept and nobody
    // has to free anything.
    return kCatalogue;
}

// Returns a pointer into the constant table, which stays valid for the whole run and must not be
// deleted, or null for a number beyond its end. This works without a search only while the entries
// stand in the order of the enum. A new message must go to the same position in both; if an entry
// is put in the wrong place, or one is left out in the middle, the numbers after it no longer
// agree with their places and the static_assert stops the build.
const CatalogueEntry* FindCatalogueEntry(Msg number)
{
    // Because the index is unsigned, one comparison covers both ends of the range: a negative
    // value cast to Msg would become a huge index and fail the test below like any other number
    // that is too large.
    const auto index = static_cast<std::size_t>(number);
    // The static_assert looks only at entries that are in the table. An enum value added after the
    // last of them without an entry still compiles, and it is this test that turns it into null
    // instead of a read past the end.
    return index < std::size(kCatalogue) ? &kCatalogue[index] : nullptr;
}

// Fills the placeholders of the entry's text from left to right. For LoadedClasses, the numbers
// 12, 5 and 3 give "...create 12 classes and 5 associations spread over 3 systems...". The order
// and the number of the arguments must follow the table text, which the compiler does not check,
// so whoever edits a text has to look at its callers as well. The result can hold line breaks, as
// FileTooNew and OpenDbConnectNote do, and some texts, such as AbstractOperationsLeft, end in a
// colon and a space.
std::string FormatCatalogueText(Msg number, MessageArgs args)
{
    const CatalogueEntry* entry = FindCatalogueEntry(number);
    // An unknown number gives an empty string and no exception. An empty result does not prove
    // that the number is unknown, though: Msg::Comment and Msg::Info consist of "%s" alone and
    // come out empty for an empty argument. A caller that has to tell the two apart can ask
    // FindCatalogueEntry.
    if (!entry)
        return {};

    // The number and kinds of the arguments are known only at run time, so they are collected in a
    // store instead of being passed to fmt as a parameter list. The store has to be made for the
    // printf context, because the table uses placeholders such as %s and %i and not the braces of
    // fmt's own format.
    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    // Room for the arguments, and for none with names, as printf placeholders go by position. It
    // only saves reallocation; the result would be the same without it.
    store.reserve(args.size(), 0);
    // The order must be kept, since position is all that ties an argument to its placeholder. For
    // DuplicatingClass the first argument is the class that is copied and the second is the copy;
    // swapped, they would still format without an error and give a wrong message.
    for (const MessageArg& arg : args)
    {
        // The flag decides which member is read, so each argument reaches fmt as either a text or
        // a number. A fmt::string_view is stored as a view and not copied: the characters must
        // stay in place until vsprintf has run, which they do because the caller's arguments
        // outlive this call.
        if (arg.isText)
            store.push_back(fmt::string_view(arg.text));
        else
            store.push_back(arg.number);
    }
    // Only errors of formatting are caught; running out of memory, for example, still goes up to
    // the caller. With too few arguments vsprintf throws, and what it had written so far is lost.
    // DuplicatingClass with a single argument thus comes back as "Duplicating class '%s' into
    // '%s'", with not even the first name filled in.
    try
    {
        // Only the table's text is read for placeholders. A percent sign within an argument, such
        // as "100%s", comes out as it is, so names and paths need no escaping. That is also why
        // free text should go through Msg::Comment or Msg::Info as an argument. A percent sign
        // that is meant literally in a table text has to be written as %%.
        std::string text = fmt::vsprintf(fmt::string_view(entry->text), fmt::printf_args(store));
        // The size is in bytes: a message of 1023 bytes is returned whole, and one of 1024 goes
        // through FirstCharacters. The raw text returned from the handler below skips this step,
        // so a table text should itself stay well under the limit.
        return text.size() <= kLongestMessage ? text : std::string(FirstCharacters(text, kLongestMessage));
    }
    catch (const fmt::format_error&)
    {
        // A message with the wrong arguments is still worth more than an operation broken off.
        return std::string(entry->text);
    }
}

} // namespace pwk
