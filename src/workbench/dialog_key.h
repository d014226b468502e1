#pragma once

namespace pwk {

/// The kinds of property dialog.
enum class DialogKey
{
    Attribute = 143,
    Class = 144,
    Operation = 146,
    Constraint = 152,
    Project = 156,
    SystemList = 160,
    Code = 28007,
    Association = 28008,
    System = 28045,
    State = 28047,
    Event = 28048,
    RepositoryOperations = 10000,
    RepositoryAttributes = 10001,
    ProcedureBinding = 1241, ///< an operation to a stored procedure
    EventBinding = 10002,    ///< an event to an operation
};

} // namespace pwk
