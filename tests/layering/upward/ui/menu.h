// A ui header that reaches up into the app: the check must refuse it.
#pragma once

#include "app/program.h"
