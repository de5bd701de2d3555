#pragma once
// Everything of the tasks module in one include.
#include "engine/Core/CancellationToken.h"
#include "engine/Tasks/FirstValueAsync.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
