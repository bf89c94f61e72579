import {high} from './high.js';
export {twice} from './twice.js';
