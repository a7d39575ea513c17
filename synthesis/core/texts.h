// The library's messages. Hosts and people's scripts match some of them, so their spelling stays.
#pragma once

namespace pexin::synthesis::text {

// Captions
inline constexpr char kErrorCaption[] = "Error";
inline constexpr char kWarningCaption[] = "Warning";

// The course of a run
inline constexpr char kSynthesisInProgress[] = "Synthesis in Progress...";
inline constexpr char kCompilationStarted[] = "Compilation Started";
inline constexpr char kCompileFiles[] = "Compile files:";
inline constexpr char kSynthesisSuccessful[] = "Synthesis Successful";
inline constexpr char kSynthesisFailed[] = "Synthesis Failed !";
inline constexpr char kCheckInProgress[] = "Check Syntax in Progress...";
inline constexpr char kCheckingStarted[] = "Checking Started";
inline constexpr char kCheckingSyntax[] = "Checking Syntax:";
inline constexpr char kCheckSuccessful[] = "Check Successful";
inline constexpr char kCheckFailed[] = "Check Failed !";

// Projects, files and settings
inline constexpr char kNoSheets[] = "Cannot find files in [HDL_SHEETS] section in current.pdf";
inline constexpr char kMixedTopLevel[] = "Mixed Top Level files (VHDL & Schematics types)";
inline constexpr char kCannotOpenErrorFile[] = "Cannot open errfilename %s";
inline constexpr char kCannotWriteErrorList[] = "Cannot write %s: %s.";
inline constexpr char kCannotEnterDirectory[] = "Cannot change to directory %s";
inline constexpr char kCannotSaveOptions[] = "Cannot write the options to %s";
inline constexpr char kNoLogFile[] = "Log file '%s' not available";
inline constexpr char kNoVhdlDat[] = "Variable VHDLDAT in initialization file is not set";
inline constexpr char kVariableNotSet[] = "Environment variable '%s' not set";
inline constexpr char kNotCreated[] = "%s was not created";
inline constexpr char kProgramNotFound[] = "'%s' not found";

// The runner
inline constexpr char kExecute[] = "Execute: %s";
inline constexpr char kCannotExecuteCommand[] = "Cannot execute command: %s";
inline constexpr char kCannotExecute[] = "Cannot execute: %s";
inline constexpr char kCannotRegister[] = "Cannot register %s message";
inline constexpr char kCannotWriteBatch[] = "Cannot write to disk";
inline constexpr char kNoPif[] = "File %s not exists !";
inline constexpr char kCloseFirst[] = "Close \"%s\" first";
inline constexpr char kStartTask[] = "Start Task %s %u";
inline constexpr char kEndTask[] = "End Task: %u";
inline constexpr char kEndNamedTask[] = "End Task: %s";
inline constexpr char kCancelTask[] = "Cancel Task %s %u";
inline constexpr char kTaskCanceled[] = "Task Canceled: %s";
inline constexpr char kEndedBySignal[] = "%s was ended by signal %d";
inline constexpr char kEndUnknown[] =
    "How %s ended cannot be learnt: its host collected it, or ignores the ends of its children (SIGCHLD)";
inline constexpr char kBreakQuestion[] = "Do you really want to break the execution ?";
inline constexpr char kBreakCaption[] = "User break";
inline constexpr char kUserBreak[] = "User break !";

// Entities
inline constexpr char kEntityExists[] = "File '%s': entity '%s' already exist !";
inline constexpr char kNoEntityInFile[] = "No entity in file %s !";
inline constexpr char kMissingEntity[] = "Missing entity !";
inline constexpr char kNoEntitySelected[] = "No entity was selected !";
inline constexpr char kEntityAssumed[] = "No entity was selected, %s assumed !";
inline constexpr char kUnknownEntity[] = "Cannot find selected entity '%s' or architecture '%s'";
inline constexpr char kUnknownEntityQuestion[] =
    "Cannot find selected entity '%s' or architecture '%s'.\nDo you want to continue ?";

// Option sheets
inline constexpr char kAlreadyListed[] = "File(s) already on the list.";
inline constexpr char kEnterInteger[] = "Please enter an integer.";
inline constexpr char kEnterIntegerInRange[] = "Please enter an integer between %d and %d.";

// XVHDL and Metamor
inline constexpr char kToolNotCompatible[] =
    "Synthesis tool is not compatible with current project type. Choose another tool.";
inline constexpr char kSeeReport[] = "Use Synthesis/View Report for detailed synthesis report";
inline constexpr char kImprovexFailed[] = "improvex reported fail";
inline constexpr char kNetlistNotRenewed[] = "output netlist is older than input";
inline constexpr char kNetlistEmpty[] = "output netlist file has zero length";
inline constexpr char kAcceptUnoptimized[] =
    "Improvex optimization failed !\nDo you accept not optimized XNF file ?";
inline constexpr char kCannotCopy[] = "Cannot copy %s file to %s file.";

// Galileo
inline constexpr char kFamilyNotSupported[] = "Family %s is not supported";

// The ABEL tools
inline constexpr char kXabelNotInstalled[] = "XABEL is not installed.";
inline constexpr char kXabelKeyMissing[] = "XABEL is not installed (registry key %s not found).";
inline constexpr char kXabelKeyInvalid[] =
    "XABEL is not installed (registry key %s does not contain valid data).";
inline constexpr char kXabelKeyAstray[] = "XABEL is not installed (registry key %s does not point to %s).";
inline constexpr char kSynarioNotInstalled[] = "ABEL-Synario is not installed.";
inline constexpr char kAbelNotSupported[] = "ABEL is not supported for current project type";
inline constexpr char kDeviceFamilyNotSupported[] = "Device family %s is not supported";
inline constexpr char kMissingOneOf[] = "Cannot find one of files:";
inline constexpr char kMissingItem[] = "-    %s";
inline constexpr char kProcessingErrors[] = "Processing error messages";

// The configuration build
inline constexpr char kNoRecipe[] = "Cannot find configuration file %s";
inline constexpr char kNoStageList[] = "Cannot find [%s] %s in %s file";
inline constexpr char kBadStepLine[] = "Error in configuration file %s: [%s] %s";
inline constexpr char kUnknownInputType[] = "%s: unknown input type %s";
inline constexpr char kUnknownOutputType[] = "%s: unknown output type %s";
inline constexpr char kWrongOutputType[] = "%s: wrong output type [%s] %s";
inline constexpr char kStepFailed[] = "%s - failed";
inline constexpr char kAnalyserRunning[] = "ahdl2blf is going";
inline constexpr char kLogExecuteError[] = "%s: Execute error\n";
inline constexpr char kLogErrors[] = "%s: Errors\n";

}  // namespace pexin::synthesis::text
