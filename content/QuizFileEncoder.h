#pragma once
// The question file's text, exactly as the JSON writer indents a `Quiz`, with the questions encoded
// on several threads: a campaign of thousands of questions is written in a fraction of the time.
#include <string>

#include "quiz/Quiz.h"

namespace content {

std::string EncodeQuizFile(const Quiz& quiz);

}  // namespace content
