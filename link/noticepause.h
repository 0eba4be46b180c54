#pragma once
// The pause of the list screens' uploads: the busy notice with the screen's
// progress text and the row count ("매입 데이타 전송중..  " + count + "건")
// for 1000 ms. The notice stays up; the screen closes it after the batch with
// ShowWait("", true, 10), whatever the batch's result.

#include "link/batchsender.h"

UploadPause NoticePause(const QString &text);
