/*
 * Holds one row of texts for each listed command and looks the rows up by identifier. A row gives
 * the identifier, the label with its & mnemonic and a prompt, then optionally a short name such as
 * "zoom-in" and one or two shortcuts. The prompt packs two texts into one string: what stands
 * before the line break is the status prompt, what follows it is the tool tip. The None row must
 * stay first, because GetCommandTable skips it by position and GetCommandInfo falls back on it by
 * position. The table is constant, so lookups change no state and need no set-up.
 */
#include "resources/command_table.h"

#include <algorithm>

namespace pwk {

namespace {

using enum Command;

// clang-format off
constexpr CommandInfo kCommands[] = {
    {None, "", ""},

    {NewProject, "&New", "Create a new project\nNew project", "new", "Ctrl+N"},
    {OpenProject, "&Open", "Open a project file\nOpen project", "open", "Ctrl+O"},
    {CloseProject, "&Close", "Close the current project"},
    {SaveProject, "&Save", "Save the current project\nSave project", "save", "Ctrl+S"},
    {SaveProjectAs, "Save &as", "Save the current project under another file name"},
    {SaveAllProjects, "Save a&ll", "Save every open project"},
    {EditGeneratedFiles, "E&dit", "Open the generated files of the current project"},
    {CloseDocument, "&Close", "Close the active window"},
    {Print, "&Print...", "Print the active window\nPrint", "print", "Ctrl+P"},
    {PrintPreview, "Print Pre&view", "Show the pages as they would be printed"},
    {GlobalPrint, "&Global print", "Print the whole diagram, scaled to a number of pages", "", "Ctrl+Shift+P"},
    {GlobalPreview, "Global previe&w", "Show the whole diagram as it would be printed, scaled to a number of pages"},
    {PrintSetup, "P&rint Setup...", "Choose the paper, its orientation and its margins"},
    {RecentFile1, "Recent File", "Open this project"},
    {RecentFile2, "Recent File", "Open this project"},
    {RecentFile3, "Recent File", "Open this project"},
    {RecentFile4, "Recent File", "Open this project"},
    {Exit, "E&xit", "Close every project and quit"},

    {Undo, "&Undo", "Undo the last change of the layout\nUndo", "undo", "Ctrl+Z"},
    {Redo, "&Redo", "Redo the change that was undone\nRedo", "redo", "Ctrl+Y"},
    {Cut, "Cu&t", "Move the selection to the clipboard\nCut", "cut", "Ctrl+X", "Shift+Del"},
    {Copy, "&Copy", "Copy the selection to the clipboard\nCopy", "copy", "Ctrl+C", "Ctrl+Ins"},
    {Paste, "&Paste", "Insert the contents of the clipboard\nPaste", "paste", "Ctrl+V", "Shift+Ins"},
    {Delete, "&Delete", "Delete the selected objects\nDelete", "delete", "Del"},
    {SelectAll, "Select &All", "Select every object of the diagram", "", "Ctrl+A"},
    {Find, "&Find", "Find a text in the file", "", "Ctrl+F"},
    {FindNext, "Find &Next", "Find the next occurrence of the text", "", "F3"},
    {Replace, "R&eplace", "Replace a text by another"},
    {BoxStreamMode, "Box/Stream mode", "Select by rectangles or by runs of text", "", "F8"},
    {EraseMessages, "Erase messages", "Empty the message list of the current project", "", "Ctrl+Del"},

    {StandardToolBar, "S&tandard toolbar", "Show or hide the Standard toolbar"},
    {EditionToolBar, "E&dition toolbar", "Show or hide the Edition toolbar"},
    {ZoomToolBar, "&Zoom toolbar", "Show or hide the Zoom toolbar"},
    {LayoutToolBar, "&Layout toolbar", "Show or hide the Layout toolbar"},
    {StaticToolBar, "&Mode toolbar", "Show or hide the tools of the class diagram"},
    {DynamicToolBar, "&Mode toolbar", "Show or hide the tools of the state diagram"},
    {ProjectToolBar, "&Project toolbar", "Show or hide the Project toolbar"},
    {StatusBar, "&Status Bar", "Show or hide the status bar"},
    {RefreshGraphics, "&Refresh Graphics", "Rebuild the diagram from the model"},
    {CreateSubView, "Create sub-&view", "Create a view of a part of the diagram", "", "Ctrl+W"},
    {ZoomBox, "Zoom", "Choose or type a zoom factor, from 2% to 500%\nZoom factor"},
    {ZoomIn, "Zoom &in", "Enlarge the diagram\nZoom in", "zoom-in", "Ctrl++", "Ctrl+="},
    {ZoomOut, "Zoom &out", "Reduce the diagram\nZoom out", "zoom-out", "Ctrl+-"},
    {ZoomNormal, "Zoom &100%", "Show the diagram at its real size\nZoom 100%", "zoom-normal", "Ctrl+0"},
    {ZoomAll, "Zoom &all", "Fit the whole diagram into the window\nZoom all", "zoom-all"},
    {ColourNone, "&None", "Show the file without syntax colouring"},
    {ColourCpp, "&C++", "Colour the file as C++"},
    {ShowComments, "&Comment", "Show or hide the comments"},
    {ShowInfos, "&Info", "Show or hide the information messages"},
    {ShowWarnings, "&Warning", "Show or hide the warnings"},
    {ShowErrors, "&Error", "Show or hide the errors"},
    {ShowFatals, "&Fatal", "Show or hide the fatal errors"},
    {ShowAllMessages, "&All", "Show the messages of every severity"},
    {MessageHelp, "&Help", "Explain the current message"},

    {GeneralBrowser, "General &Browser...", "Browse the systems, classes and members\nGeneral Browser", "browser", "Ctrl+B"},
    {ConfigureProject, "&Configure...", "Edit the properties of the current project\nConfigure", "configure", "Ctrl+R"},
    {VerifyCode, "&Verify Code", "Check the consistency of the current project\nVerify Code", "verify"},
    {GenerateCode, "&Generate Code", "Write the C++ files of the current project\nGenerate Code", "generate"},
    {GenerateReport, "Generate &Report", "Write the RTF report of the current project\nGenerate Report", "report"},
    {CloseConnection, "C&lose connection", "Close the current project's connection to the repository"},
    {SynchronizeRepository, "&Synchronize with Repository", "Check the linked attributes and operations against the repository"},
    {SaveToRepository, "Save &to Repository", "Replace the repository's copy of the current project"},
    {LoadFromRepository, "Load &from Repository", "Replace the static model of the current project by the repository's"},
    {DeleteUnusedTypes, "&Delete unused types", "Remove from the type list the types that nothing uses"},
    {RepairAutogenerated, "&Repair autogenerated", "Restore the self-generated operations of every class"},

    {SelectTool, "S&elect", "Select, move and size objects\nSelect", "select"},
    {ZoomTool, "&Zoom", "Enlarge the area that you draw\nZoom to an area", "zoom-area"},
    {ClassTool, "Add &Class", "Create a new class\nClass", "class", "Ctrl+Shift+C"},
    {GeneralizationTool, "Add &Generalization", "Create a new generalization\nGeneralization", "generalization", "Ctrl+Shift+G"},
    {AssociationTool, "Add &Association", "Create a new association\nAssociation", "association", "Ctrl+Shift+A"},
    {AggregationTool, "Add Agg&regation", "Create a new aggregation\nAggregation", "aggregation", "Ctrl+Shift+R"},
    {ConstraintLinkTool, "Add C&onstraint link", "Create a new constraint between two classes or two associations\nConstraint link", "constraint-link", "Ctrl+Shift+O"},
    {LinkClassTool, "&Link Class", "Make a class the association class of an association", "", "Ctrl+Shift+L"},
    {UnlinkClass, "&Unlink Class", "Detach the selected association classes from their associations", "", "Ctrl+Shift+U"},
    {InitialStateTool, "Add &Initial state", "Create a new initial state\nInitial state", "initial-state", "Ctrl+Shift+I"},
    {StateTool, "Add &State", "Create a new state\nState", "state", "Ctrl+Shift+S"},
    {FinalStateTool, "Add &Final state", "Create a new final state\nFinal state", "final-state", "Ctrl+Shift+F"},
    {EventTool, "Add &Event", "Create a new event\nEvent", "event", "Ctrl+Shift+E"},

    {NewStaticSystem, "&New static", "Create a system of the static model and open its class diagram", "", "Ctrl+Shift+S"},
    {NewDynamicSystem, "&New dynamic", "Create a system of the dynamic model and open its state diagram", "", "Ctrl+Shift+D"},
    {NewUseCaseSystem, "&New use case", "Create a system of the use-case model", "", "Ctrl+Shift+C"},
    {OpenSystem, "Open...", "Edit the properties of the system that this diagram shows"},
    {CloseSystem, "&Close", "Close the system"},
    {EditSystems, "&Edit...", "List the systems of the current project"},

    {AlignLeft, "Align Left", "Align the left edges on the object selected last\nAlign Left", "align-left"},
    {AlignRight, "Align Right", "Align the right edges on the object selected last\nAlign Right", "align-right"},
    {AlignTop, "Align Top", "Align the top edges on the object selected last\nAlign Top", "align-top"},
    {AlignBottom, "Align Bottom", "Align the bottom edges on the object selected last\nAlign Bottom", "align-bottom"},
    {AdjustSize, "&Adjust Size", "Fit the selected objects to their contents\nAdjust Size", "adjust-size", "Ctrl+J"},
    {ArrangeObjects, "Arrange &objects", "Arrange the objects of the diagram"},
    {GridNone, "&No grid", "Place objects freely\nNo grid", "grid-none"},
    {GridFine, "&Fine grid (2 mm)", "Snap objects to a grid of 2 mm"},
    {GridMedium, "&Medium grid (5 mm)", "Snap objects to a grid of 5 mm\nGrid of 5 mm", "grid"},
    {GridCoarse, "&Coarse grid (10 mm)", "Snap objects to a grid of 10 mm"},

    {AddSubclass, "Add &Subclass", "Create a subclass of the selected class"},
    {AddAttribute, "Add A&ttribute", "Create an attribute in the selected class"},
    {AddOperation, "Add &Operation", "Create an operation in the selected class"},
    {Constraint, "&Constraint...", "Edit the constraints of the selected object"},
    {Repository, "Repository", "Link the members of the selected class to the repository"},
    {AddLinks, "Add links", "Bring in the links between the selected classes and the others of this diagram"},
    {ShowAllAttributes, "&All", "Show every attribute"},
    {ShowPublicAttributes, "P&ublic", "Show or hide the public attributes"},
    {ShowProtectedAttributes, "P&rotected", "Show or hide the protected attributes"},
    {ShowPrivateAttributes, "Pr&ivate", "Show or hide the private attributes"},
    {ShowAutogenAttributes, "&Autogen", "Show or hide the self-generated attributes"},
    {ShowAllOperations, "&All", "Show every operation"},
    {ShowPublicOperations, "P&ublic", "Show or hide the public operations"},
    {ShowProtectedOperations, "P&rotected", "Show or hide the protected operations"},
    {ShowPrivateOperations, "Pr&ivate", "Show or hide the private operations"},
    {ShowAutogenOperations, "&Autogen", "Show or hide the self-generated operations"},
    {MultiplicityOne, "1 - 1", "Set the multiplicity to exactly one"},
    {MultiplicityZeroOrOne, "0 - 1", "Set the multiplicity to zero or one"},
    {MultiplicityZeroToMany, "0 - n", "Set the multiplicity to zero or more"},
    {MultiplicityOneToMany, "1 - n", "Set the multiplicity to one or more"},
    {MultiplicityConstraint, "Mul Constraint", "Constrain the multiplicity"},
    {RoleName, "Role Name", "Give a name to the selected roles that have none"},
    {AutoBind, "Auto-bind", "Process an automatic binding with operations."},

    {ExamineDatabase, "Examine database", "Examine database and add all objects linked to selected objects"},
    {RefreshDialogs, "Refresh dialogs", "work mode"},
    {WorkMode, "Work mode", "workmode"},

    {QuickCreate, "Quick create", "Create objects without asking for a name and a description"},
    {AutoSelect, "&Auto-select mode", "Return to the select tool after creating an object"},
    {DrawingFast, "&Fast", "Draw with the least detail"},
    {DrawingNormal, "&Normal", "Draw with little detail"},
    {DrawingMedium, "&Medium", "Draw with more detail"},
    {DrawingSlow, "&Slow", "Draw with every detail"},
    {EraseMessagesOnVerify, "Clear messages on verify", "Empty the message list before each Verify Code"},
    {SaveOnExit, "Save configuration on exit", "Keep the window's place and the options for the next run"},

    {NewWindow, "&New Window", "Open another window on the active diagram"},
    {CascadeWindows, "&Cascade", "Arrange the windows so that they overlap"},
    {TileHorizontally, "Tile &Horizontally", "Arrange the windows one above the other"},
    {TileVertically, "Tile &Vertically", "Arrange the windows side by side"},
    {ArrangeIcons, "&Arrange Icons", "Line up the minimised windows at the bottom"},
    {Messages, "&Messages", "Show the messages window", "messages", "Ctrl+M"},
    {CloseEditors, "Close &editors", "Close every window that shows a file", "", "Ctrl+E"},
    {CloseDialogs, "Close &dialogs", "Close every property dialog", "", "Ctrl+D"},
    {CascadeDialogs, "Ca&scade dialogs", "Arrange the property dialogs so that they overlap"},

    {HelpIndex, "&Index", "List the help topics"},
    {UsingHelp, "&Using Help", "Explain how to use the help"},
    {HelpMode, "&Help on an item", "Show the help of the next button, menu item or window that you click\nHelp", "help", "Shift+F1"},
    {Help, "Help", "Show the help of the active window or command", "", "F1"},
    {WhatsNew, "&What's new", "Show the release notes"},
    {About, "&About PWK...", "Show the release of the program and of its database layer"},

    {ReservedKeyG, "Reserved", "Reserved", "", "Ctrl+G"},
    {ReservedKeyL, "Reserved", "Reserved", "", "Ctrl+L"},
    {ReservedKeyU, "Reserved", "Reserved", "", "Ctrl+U"},
};
// clang-format on

} // namespace

// Returns a view into the prompt, not a copy. For NewProject the prompt is "Create a new
// project\nNew project", and the view covers the 20 characters before the line break. The
// underlying text runs on after them, so a caller that needs a terminated string must build one
// from the view's length rather than pass its data pointer along.
std::string_view CommandInfo::StatusPrompt() const
{
    // For a prompt of one line, such as "Close the current project", find gives npos; substr cuts
    // that count down to the text's length, so the whole prompt comes back and no separate test is
    // needed. An empty prompt, as in the None row, gives an empty view.
    return prompt.substr(0, prompt.find('\n'));
}

// The second half of the prompt, and the counterpart of StatusPrompt. An empty result means that
// the row defines no tool tip, as with CloseProject, whose prompt has no line break; the status
// text is not used in its place. A caller that wants some text for each command has to choose its
// own substitute.
std::string_view CommandInfo::ToolTip() const
{
    // Finds the first line break, the same one at which StatusPrompt stops, so the two halves do
    // not overlap. A second break in a prompt would stay inside the tool tip.
    const auto lineEnd = prompt.find('\n');
    // The test for npos is needed here, unlike in StatusPrompt: npos + 1 wraps round to 0, and
    // substr(0) would return the whole status text as a tool tip. For NewProject the break is at
    // index 20, so the tip starts at 21 and reads "New project".
    return lineEnd == std::string_view::npos ? std::string_view() : prompt.substr(lineEnd + 1);
}

// Gives the rows in the order in which they are written above, for callers that walk through the
// commands. The span refers to the constant array itself, so it stays valid for the whole run and
// copies nothing. The walk also meets the rows labelled "Reserved", which carry shortcuts like
// Ctrl+G, so a caller that wants commands for the user to choose has to leave those out itself.
std::span<const CommandInfo> GetCommandTable()
{
    // Drops exactly one row, the None row at index 0, whatever its identifier says. A row inserted
    // above it would be lost from the span, and None would appear there instead.
    return std::span(kCommands).subspan(1);
}

// Returns a reference to a row in every case, so callers need no null check. An identifier without
// a row gives the None row, with its empty label and prompt: a command added to the enumeration
// but not to the table shows up as blank text and not as an error. To tell that case apart,
// compare the id of the result with the one asked for.
const CommandInfo& GetCommandInfo(Command id)
{
    // Searches from the top by the id member and stops at the first match, so a second row for the
    // same identifier would go unseen here although GetCommandTable would still list it. The rows
    // need not be sorted. Labels cannot serve as the key, since CloseProject, CloseDocument and
    // CloseSystem all read "&Close".
    const auto found = std::ranges::find(kCommands, id, &CommandInfo::id);
    // The end test must come before the dereference, because a failed search points one past the
    // last row. Asking for None itself finds index 0, and so yields the same row as a failed
    // search.
    return found == std::end(kCommands) ? kCommands[0] : *found;
}

} // namespace pwk
