/*
 * Gives messages their numbers and declares how a number and its values become text. A caller
 * hands a Msg and its values to FormatMessage, which wraps each value in a MessageArg and passes
 * the list to FormatCatalogueText. The wording belongs to the CatalogueEntry with that number, so
 * the values must fit that entry's format in number, order and kind. The compiler cannot check
 * this, because the call names just the number and not the format.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pwk {

// Each value is a single bit, so several severities fit in one 32-bit mask: Warning and Error
// together are 8 + 16 = 24. A further value needs an unused bit such as 512, since 257 would read
// as Text plus Debug. The enum is scoped, so combining values takes a cast to the underlying type
// or an operator written for it.
enum class Severity : std::uint32_t
{
    Debug = 1,
    Comment = 2,
    Info = 4,
    Warning = 8,
    Error = 16,
    Fatal = 32,
    Internal = 64,
    AskUser = 128,
    Text = 256, ///< Fetched with FormatMessage, never reported.
};

/// The numbers that users see in the messages window and the log. The texts are in catalogue.cpp.
enum class Msg : std::uint32_t
{
    // Zero is a real message, so a zero-initialized Msg means this one and cannot stand for "no
    // message". Since each number is written out, moving or removing a line leaves the others as
    // they are.
    EmptyMetaData = 0,
    Initialized = 1,
    ProjectInitialized = 2,
    ReInitializing = 3,
    ReInitialized = 4,
    IncompatibleAssociationType = 5,
    CreatingSystem = 6,
    DeletingSystem = 7,
    CreatingClass = 8,
    DeletingClass = 9,
    DuplicatingClass = 10,
    CreatingAttribute = 11,
    CreatingLinkedAttribute = 12,
    DeletingAttribute = 13,
    DeletingLinkedAttribute = 14,
    AccessorNotCreated = 15,
    LinkingAttribute = 16,
    ChangingAttributeLink = 17,
    VerifyColumnType = 18,
    UnlinkingAttribute = 19,
    DuplicatingAttribute = 20,
    CreatingOperation = 21,
    DeletingOperation = 22,
    DeletingLinkedOperation = 23,
    CreatingLinkedOperation = 24,
    DuplicatingOperation = 25,
    LinkingOperation = 26,
    CannotLinkOperation = 27,
    ChangingOperationLink = 28,
    UnlinkingOperation = 29,
    RepositoryCodeRemains = 30,
    CreatingAssociation = 31,
    DeletingAssociation = 32,
    AssociationFailed = 33,
    LinkingDynamicSystem = 34,
    CreatingState = 35,
    DeletingState = 36,
    CreatingEvent = 37,
    DeletingEvent = 38,
    GenerationOpenFailed = 39,
    NoGenerationOption = 40,
    GeneratorNotImplemented = 41,
    UnknownGenerator = 42,
    GenerationStoppedByCheck = 43,
    Saving = 44,
    LoadedClasses = 45,
    LoadedStates = 46,
    LoadedUseCases = 47,
    LoadedMembers = 48,
    SaveComplete = 49,
    Loading = 50,
    BackupExists = 51,
    LoadComplete = 52,
    LoadFailed = 53,
    UpgradingFormat = 54,
    FileTooNew = 55,
    OperationUpgraded = 56,
    SavingFirst = 57,
    AskClassHeaderFile = 58,
    AskClassSourceFile = 59,
    AskProjectHeaderFile = 60,
    AskProjectSourceFile = 61,
    AskRtfFile = 62,
    AskRtfBaseFile = 63,
    RemovingType = 64,
    RepairStart = 65,
    GenerationStartWithFiles = 66,
    GenerationStart = 67,
    WritingClassHeader = 68,
    WritingClassSource = 69,
    WritingCommonHeader = 70,
    CannotWriteClass = 71,
    GenerationComplete = 72,
    RepairComplete = 73,
    GenerationAborted = 74,
    RepairAborted = 75,
    ClassNotGenerated = 76,
    ReportTitle = 77,
    GeneratedFunctionNote = 78,
    GeneratedAttributeNote = 79,
    RepairTitle = 80,
    OneFileTitle = 81,
    MultipleFilesTitle = 82,
    VisualCppName = 83,
    AnsiCppName = 84,
    PersistentAttributeNote = 85,
    PersistentOperationNote = 86,
    OpenDbConnectNote = 87,
    RepositorySaving = 88,
    RepositorySaveComplete = 89,
    RepositoryLoading = 90,
    RepositoryLoadComplete = 91,
    ExchangeAborted = 92,
    ExchangeFailedOn = 93,
    EmptyFileName = 94,
    NameRequired = 95,
    StaticNotAllowed = 96,
    FriendOnStatic = 97,
    AbstractMustBeVirtual = 98,
    VirtualOnStatic = 99,
    AbstractOnStatic = 100,
    MacroNotAllowed = 101,
    ConstOnMacro = 102,
    FriendOnMacro = 103,
    AbstractOnMacro = 104,
    VirtualOnMacro = 105,
    StaticOnMacro = 106,
    InNoSystem = 107,
    OnlyInDefaultSystem = 108,
    AbstractCodeNotGenerated = 109,
    MacroCodeNotGenerated = 110,
    EmptyBody = 111,
    AbstractHasCode = 112,
    MacroHasCode = 113,
    DuplicateOverload = 114,
    BadSignature = 115,
    EmptySignature = 116,
    AbstractOperationsLeft = 117,
    AbstractOperationLeft = 118,
    MultiplicityOnInheritance = 119,
    NoDefaultValue = 120,
    DefaultValueUnused = 121,
    AttributeRedefined = 122,
    EventToInitialState = 123,
    EventFromFinalState = 124,
    NoInitialState = 125,
    NoFinalState = 126,
    StateNeverEntered = 127,
    StateNeverLeft = 128,
    SystemNotLinked = 129,
    DuplicateStateName = 130,
    EventNotBound = 131,
    RepositoryChanged = 132,
    DatabaseNameChanged = 133,
    TableNameChanged = 134,
    ColumnNameChanged = 135,
    ColumnTypeChanged = 136,
    ProcedureNameChanged = 137,
    ArgumentListChanged = 138,
    StatusChanged = 139,
    RepositoryObjectChanged = 140,
    LinkedObjectNotFound = 141,
    NotValidated = 142,
    OnlySpecified = 143,
    OldNameInOperation = 144,
    OldNameInAttribute = 145,
    OldNameInClass = 146,
    OldNameInProject = 147,
    OldNameInAssociation = 148,
    OldNameInRole = 149,
    EmptyConstraintList = 150,
    CheckStart = 151,
    NameChangedByConflict = 152,
    NameChangedBySyntax = 153,
    CheckComplete = 154,
    IncompatibleClientLibrary = 155,
    ServerMessage = 156,
    ServerError = 157,
    RepositoryAccessError = 158,
    TargetNotFound = 159,
    TargetAmbiguous = 160,
    RepositoryNotInstalled = 161,
    NoProcedureToLink = 162,
    CannotLinkAttribute = 163,
    AssociationClassNotAllowed = 164,
    AssociationClassExists = 165,
    LoadingFormatted = 166,
    FormattedLoadComplete = 167,
    FormattedLoadFailed = 168,
    EmptyDescription = 169,
    Orphan = 170,
    EmptyObject = 171,
    DefaultSystemNotEmpty = 172,
    FileNoError = 173,
    FileGenericError = 174,
    FileNotFound = 175,
    FileBadPath = 176,
    FileTooManyOpen = 177,
    FileAccessDenied = 178,
    FileInvalidHandle = 179,
    FileRemoveCurrentDirectory = 180,
    FileDirectoryFull = 181,
    FileBadSeek = 182,
    FileHardwareError = 183,
    FileSharingViolation = 184,
    FileLockViolation = 185,
    FileDiskFull = 186,
    FileEndReached = 187,
    ReportStart = 188,
    ReportComplete = 189,
    ReportNotRtf = 190,
    ReportAborted = 191,
    ReportCannotRead = 192,
    ReportCannotFind = 193,
    ReportCannotCreate = 194,
    ReportError = 195,
    FileNotInProject = 196,
    OutOfMemory = 197,
    TooManyDialogs = 198,
    // Both enums are scoped, so this name and Info do not clash with those in Severity:
    // Msg::Comment is 199, while Severity::Comment is 2.
    Comment = 199,
    Info = 200,
    PointerValue = 201,
    GenericConstructor = 202,
    // The highest value. The numbers run from 0 without a gap, so 203 of them, 0 to 202, lie below
    // it. A message added at the end has to push it up, or it no longer marks the end of the
    // range.
    Last = 203,
};

// An aggregate: a brace-initialized entry takes its values in the order of these fields, so
// reordering them affects such initializers.
struct CatalogueEntry
{
    Msg number;
    Severity severity;
    std::uint32_t helpContext;
    // Views its characters without owning them, so they must outlive the entry, as a string
    // literal does.
    std::string_view text; ///< A printf format.
};

/// Every entry, by ascending number.
std::span<const CatalogueEntry> GetCatalogue();
// The result is a pointer and can therefore be null, so test it before reading the entry.
const CatalogueEntry* FindCatalogueEntry(Msg number);

/// One argument of a message: a text, which it only views, or a whole number.
struct MessageArg
{
    // Also takes a std::string or a C string, through their conversion to string_view. The
    // characters must stay alive until the formatting is done, and a C string must not be null.
    explicit MessageArg(std::string_view value) : text(value), isText(true) {}
    // Accepts the integral types, bool and char included, so 'A' arrives as 65. Floating-point
    // values and scoped enums match neither constructor and fail to compile until the caller
    // converts them. An unsigned value above the range of long long turns negative here.
    explicit MessageArg(std::integral auto value) : number(static_cast<long long>(value)) {}

    std::string_view text;
    long long number = 0;
    // Tells which of the two fields holds the value. The other one keeps its default, an empty
    // text or 0, so read this flag first.
    bool isText = false;
};
using MessageArgs = std::initializer_list<MessageArg>;

/// The entry's text with its arguments, cut to 1023 characters; empty for an unknown number.
std::string FormatCatalogueText(Msg number, MessageArgs args);

template <class... Args>
std::string FormatMessage(Msg number, const Args&... args)
{
    // The temporary MessageArg objects live until the end of this return statement, which is long
    // enough because the result is a string of its own. A call without values passes an empty
    // list.
    return FormatCatalogueText(number, {MessageArg(args)...});
}

} // namespace pwk
