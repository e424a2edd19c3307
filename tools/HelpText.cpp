/*
 * Holds the fixed texts that zqf-host prints as help and finds one by a command's name. The
 * general text is visible to other code through the header, while the three command texts stay
 * private here and leave only through commandHelp. Nothing is assembled at run time: each text is
 * one run of adjacent literals that the compiler joins, so a line of output ends only where a
 * literal carries \n. The texts restate behaviour that lives in other code, such as option names,
 * defaults and the JSON layout, and must be changed along with it.
 */
#include "HelpText.h"

namespace zqf {
namespace tool {

// A const pointer at namespace scope would be local to this file by default; the extern
// declaration in HelpText.h, included above, is what lets other code link to it. The commands
// listed here are the same three that commandHelp knows, so a new command needs a line in both
// places as well as a text of its own.
const char* const kMainHelp =
    "usage: zqf-host COMMAND ...\n"
    "       zqf-host --version   prints the tool's and the two modules' versions\n"
    "Runs the ZQF effects on image files through the emulated host (the AE modules) or an OFX\n"
    "host of our own (the OFX plug-ins).\n"
    "\n"
    "commands:\n"
    "  info MODULE [--json]               the module's property list, About text and parameters\n"
    "  render MODULE INPUT OUTPUT ...     renders an image file or a sequence through the effect\n"
    "  curve MODULE OUTPUT.png ...        draws the effect's transfer curve\n"
    "\n"
    "Each command takes --api ae (the default: the AE module) or --api ofx (the OFX plug-in in\n"
    "ZQF.ofx.bundle, found in dist/ofx beside zqf-host's folder, in /usr/OFX/Plugins for the\n"
    "packaged /usr/bin/zqf-host, in OFX_PLUGIN_PATH's folders, or --bundle PATH).\n"
    "\n"
    "MODULE is a module file's path, or clamp or soft_clip for the module installed beside\n"
    "zqf-host; with --api ofx, clamp, soft_clip or a plug-in's identifier in the bundle.\n"
    "\"zqf-host COMMAND --help\" explains each command.\n"
    "\n"
    "exit status: 0 done, 1 a file, the module or a render failed, 2 the command line was\n"
    "refused (nothing was rendered or written).\n";

namespace {

// The JSON members named here mirror what printJson writes for the AE module: pipl, global_setup,
// about and params, in that order. The quoted infinities come from jsonFloat. Popup defaults need
// care: for an OFX choice the JSON counts from 0 and the text from 1, so the second choice is 1 in
// one and 2 in the other. Some literals are split in mid-line only to keep the source narrow; a
// piece without \n continues the same printed line.
const char* const kInfoHelp =
    "usage: zqf-host info MODULE [--json] [--api ae|ofx] [--bundle PATH]\n"
    "Loads the module, runs global setup, parameter setup and About, and prints the property\n"
    "list (name, category, version, flags, entry point), the About text and each parameter with\n"
    "its index, type, name, default and ranges (popups: their choices).\n"
    "\n"
    "  --json         print one JSON object instead: {\"pipl\": {...}, \"global_setup\": {...},\n"
    "                 \"about\": \"...\", \"params\": [...]}; infinities are \"inf\" and \"-inf\"\n"
    "  --api ofx      the OFX plug-in instead: loaded and described as an OFX host does, and\n"
    "                 its descriptor printed: identifier, version, label, grouping, contexts,\n"
    "                 pixel depths, thread safety and flags, the description, the clips of each\n"
    "                 context, and each parameter with its type, name, label, default, ranges,\n"
    "                 choices and group; with --json {\"plugin\": {...}, \"description\": "
    "\"...\",\n"
    "                 \"clips\": {...}, \"params\": [...]}, values as the plug-in declares them\n"
    "                 (a choice's default counted from 0; the text numbers choices from 1,\n"
    "                 as --set takes them)\n"
    "  --bundle PATH  with --api ofx, the bundle (NAME.ofx.bundle) to load\n"
    "\n"
    "example: zqf-host info soft_clip --json\n"
    "         zqf-host info --api ofx clamp\n";

// This text contains %04d and %d, so it must be printed as plain data; used as a printf format it
// would ask for arguments that nobody passes. A doubled backslash in the source prints as one, so
// the user sees \#. The 16-bit remark in numbers: 0 to 65535 is 65536 levels, against 32769 in the
// AE world, so about two file values share each level there. The figures for soft_clip and the
// luma weights describe the effects themselves and go stale if those change.
const char* const kRenderHelp =
    "usage: zqf-host render MODULE INPUT OUTPUT [--depth 8|16|32] [--set NAME=VALUE]...\n"
    "                       [--frames FIRST[-LAST]] [--continue] [--layer NAME]\n"
    "                       [--compression NAME[:LEVEL]] [--quiet] [--api ae|ofx]\n"
    "                       [--bundle PATH]\n"
    "Renders INPUT through the effect into OUTPUT: global setup, parameter setup, smart\n"
    "pre-render and smart render, as the host application does; with --api ofx, through the\n"
    "OFX plug-in: load, describe, an instance in the filter context, clip preferences and the\n"
    "render of the whole frame, as an OFX host does.\n"
    "\n"
    "  --api ae|ofx        the AE module (the default) or the OFX plug-in; everything else on\n"
    "                      the command line means the same for both\n"
    "  --bundle PATH       with --api ofx, the bundle (NAME.ofx.bundle); by default\n"
    "                      ZQF.ofx.bundle in dist/ofx beside zqf-host's folder or where the\n"
    "                      package installs it (/usr/OFX/Plugins)\n"
    "  --depth D           the world's (OFX: the image's) bit depth; by default 8 for 8-bit\n"
    "                      files, 16 for 16-bit files, 32 (float) for anything else\n"
    "  --set NAME=VALUE    a parameter by its name (any case): a number within the slider's\n"
    "                      valid range, a popup choice's text or 1-based number, or\n"
    "                      on/off, true/false, yes/no, 1/0 for a checkbox; may be repeated\n"
    "  --frames F-L        renders frames F to L (or the one frame F); INPUT and OUTPUT then\n"
    "                      hold a frame pattern: # alone is four digits, ## or more one digit\n"
    "                      per #, @ one digit per @, %04d as in printf\n"
    "  --continue          with --frames, renders past frames that fail, lists them at the\n"
    "                      end and exits with status 1\n"
    "  --layer NAME        renders the layer NAME.R, NAME.G, NAME.B (NAME.A) of a layered\n"
    "                      file; the other channels pass through\n"
    "  --compression C     OUTPUT's compression, such as zip, dwab:300, jpeg:90; by default\n"
    "                      INPUT's when the format is the same, else the format's default\n"
    "  --quiet             no line per written file and no progress\n"
    "\n"
    "Without --frames, #, @ and %d in a name are refused; write \\#, \\@, \\% for the character.\n"
    "R, G, B and A of the file are the world's red, green, blue and alpha; a file without\n"
    "alpha renders with full alpha; a one-channel file is grey. OUTPUT keeps INPUT's data type\n"
    "and channels where its format can hold them, and is written whole or not at all; a\n"
    "warning says what it cannot hold (alpha, values outside 0 to 1).\n"
    "With --api ofx a file with alpha is an RGBA image, one without an RGB image, and a 16-bit\n"
    "image runs from 0 to 65535: a 16-bit file keeps all its levels (the AE module's 16-bit\n"
    "world holds 32769 of them).\n"
    "\n"
    "what the effects do:\n"
    "  soft_clip at its defaults also lowers values in range: 8-bit white 255 comes out 194.\n"
    "  \"Luma\" weighs R, G, B as 0.2126, 0.7152, 0.0722 in clamp, 0.299, 0.587, 0.114 in "
    "soft_clip.\n"
    "  soft_clip's \"Knee Sharpness\" 0 makes every positive colour 0.\n"
    "\n"
    "example: zqf-host render clamp in.exr out.exr --set \"RGB Max Type=RGB\" --set \"RGB "
    "Max=2\"\n"
    "         zqf-host render --api ofx clamp in.exr out.exr --set \"RGB Max=2\"\n";

const char* const kCurveHelp =
    "usage: zqf-host curve MODULE OUTPUT.png [--set NAME=VALUE]... [--sweep NAME=V1,V2,...]\n"
    "                      [--range MAX] [--api ae|ofx] [--bundle PATH]\n"
    "Renders ramps of inputs from 0 to MAX at 32 bits through the effect and draws output\n"
    "against input: a grey ramp and pure red, green and blue ramps.\n"
    "\n"
    "  --api, --bundle     as for render\n"
    "  --set NAME=VALUE    as for render; may be repeated\n"
    "  --sweep NAME=V,...  one labelled curve per value of that parameter instead: of the\n"
    "                      grey ramp, or for a popup of the green of a (3, 1, 0.5) ramp,\n"
    "                      on which the measures differ\n"
    "  --range MAX         the largest input, above 0 (default 4)\n"
    "\n"
    "example: zqf-host curve soft_clip knee.png --sweep \"Knee Sharpness=0.25,0.5,0.75,1\"\n";

}  // namespace

// Compares the whole name, case included, so "info" is found but "Info" and an empty string are
// not. The result points at a literal that lives as long as the program, and the caller must not
// free it.
const char* commandHelp(const std::string& command) {
    if (command == "info") return kInfoHelp;
    if (command == "render") return kRenderHelp;
    if (command == "curve") return kCurveHelp;
    // Null marks a name that is no command; callers have to test for it before printing, since
    // streaming a null char pointer is undefined.
    return nullptr;
}

}  // namespace tool
}  // namespace zqf
