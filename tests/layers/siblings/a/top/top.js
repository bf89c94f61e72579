import {low} from './sibling.js';
import {base} from './base.js';
import {own} from './own.js';
import createModule from './generated.js';
