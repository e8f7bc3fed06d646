#pragma once

#include "records/RecordKind.h"

// The attachment editors' own part: choosing the file ("请选择文件"), "打开", reading the
// file's content for a new record (and for a change when replacing it is asked), with
// progress on a large file.
namespace Attachments {

RecordHooks editorHooks();

// "打开": the source file when it is still there, otherwise the stored copy written
// under the temporary folder, opened by the desktop's default program.
void openFile(RecordEditor& editor);
// The file chooser of sbFilePos: the chosen file's path, name and type into the boxes.
void chooseFile(RecordEditor& editor);

}  // namespace Attachments
