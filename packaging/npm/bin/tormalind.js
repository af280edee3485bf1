#!/usr/bin/env node
// The engine on the console: the same program as "node tormalind.js", with
// the same arguments ("-book" switches the opening book on).
'use strict';
require('../tormalind.js');
