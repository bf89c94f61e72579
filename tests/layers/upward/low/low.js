import {high} from './high.js';
export {twice} from './twice.js';
export const later = () => import('./high.js');
